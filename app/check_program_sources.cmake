# cmake -DPROGRAM_DIRS=<folders separated by ;> -P check_program_sources.cmake
# The program reaches the system only through win::. Fails on an include of anything but a
# standard header, "win/...", "engine/..." or another program folder's header, on standard
# headers that reach the system by themselves (files, streams, clocks, threads, the C library's
# process and random functions). Calls of the C library's doors fail to compile instead
# (cmake/forbidden.h).
set(allowed "^[ \t]*#[ \t]*include[ \t]*(<[a-z_]+>|\"(win|engine|app|base|board|score|halloffame|ui)/[A-Za-z0-9_/]+\\.h\")")
set(system_headers "<(chrono|thread|mutex|future|fstream|iostream|filesystem|random|ctime|cstdio|cstdlib|csignal)>")
set(offences "")
foreach(dir IN LISTS PROGRAM_DIRS)
  file(GLOB files ${dir}/*.h ${dir}/*.cpp)
  # Test-only hooks, compiled only into test builds, read the environment themselves.
  list(FILTER files EXCLUDE REGEX "/test_hooks[^/]*$")
  foreach(file IN LISTS files)
    get_filename_component(name ${file} NAME)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(NOT line MATCHES "${allowed}" OR line MATCHES "${system_headers}")
        string(APPEND offences "\n  ${name}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(offences)
  message(FATAL_ERROR "the program folders reach the system only through win/:${offences}")
endif()
