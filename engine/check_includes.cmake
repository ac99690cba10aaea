# cmake -DENGINE_DIR=<engine folder> -P check_includes.cmake
# Fails on any #include in the engine other than <standard header> or "engine/...".
# Standard headers are the lower-case names without an extension (<cstdint>, <algorithm>), so
# <SDL.h>, <X11/Xlib.h>, <unistd.h> and "win/types.h" are all refused.
file(GLOB_RECURSE files ${ENGINE_DIR}/*.h ${ENGINE_DIR}/*.cpp)
set(offences "")
foreach(file IN LISTS files)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*(<[a-z_]+>|\"engine/[A-Za-z0-9_/]+\\.h\")")
      get_filename_component(name ${file} NAME)
      string(APPEND offences "\n  ${name}: ${line}")
    endif()
  endforeach()
endforeach()
if(offences)
  message(FATAL_ERROR "engine/ may include only the standard library and engine/ itself:${offences}")
endif()
