# cmake -DCXX=<compiler> -DHEADER=<forbidden.h> -DPROBE=<closed_doors_probe.cpp> -P closed_doors_test.cmake
# The probe builds with the header force-included, and a call through each door the header
# closes fails the build with an error that names the door. The doors are read from the header
# itself, so a door added there without a call here fails the test.
cmake_minimum_required(VERSION 3.25)

# One call through each door, as code of the program would write it (std:: where the standard
# library offers the name).
set(calls
  "getenv|std::getenv(\"HOME\")"
  "secure_getenv|secure_getenv(\"HOME\")"
  "setenv|setenv(\"HOME\", \"/\", 1)"
  "unsetenv|unsetenv(\"HOME\")"
  "putenv|putenv(nullptr)"
  "rand|std::rand()"
  "srand|std::srand(1)"
  "time|::time(nullptr)"
  "clock|std::clock()"
  "clock_gettime|clock_gettime(CLOCK_REALTIME, nullptr)"
  "exit|std::exit(0)"
  "_Exit|std::_Exit(0)"
  "quick_exit|std::quick_exit(0)"
  "abort|std::abort()"
  "atexit|std::atexit(nullptr)"
  "fopen|&std::fopen"
  "freopen|std::freopen(\"x\", \"r\", stdin)"
  "tmpfile|std::tmpfile()"
  "system|std::system(\"true\")"
  "popen|popen(\"true\", \"r\")"
  "printf|std::printf(\"x\")"
  "vprintf|std::vprintf(\"x\", list)"
  "puts|std::puts(\"x\")"
  "putchar|std::putchar('x')"
  "perror|std::perror(\"x\")"
  "fprintf|std::fprintf(stderr, \"x\")"
  "fputs|std::fputs(\"x\", stderr)")

# The doors the header closes: the name of each declaration marked BEMAZE_DOOR_CLOSED.
file(STRINGS ${HEADER} declarations REGEX "^BEMAZE_DOOR_CLOSED\\(")
set(doors "")
foreach(declaration IN LISTS declarations)
  if(declaration MATCHES "\\) [^(]*[ *]([A-Za-z_][A-Za-z_0-9]*)\\(")
    list(APPEND doors ${CMAKE_MATCH_1})
  else()
    message(FATAL_ERROR "cannot read the door's name in: ${declaration}")
  endif()
endforeach()

set(compile ${CXX} -std=c++20 -Wall -Wextra -Wpedantic -fsyntax-only -include ${HEADER} ${PROBE})
execute_process(COMMAND ${compile} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the probe without a door does not build:\n${errors}")
endif()

set(failures "")
set(probed "")
foreach(row IN LISTS calls)
  string(FIND "${row}" "|" bar)
  string(SUBSTRING "${row}" 0 ${bar} door)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${row}" ${after} -1 call)
  list(APPEND probed ${door})
  if(NOT door IN_LIST doors)
    string(APPEND failures "\n  ${door}: a call for a door the header does not close")
    continue()
  endif()
  execute_process(COMMAND ${compile} "-DPROBE_CALL=${call}" RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(result EQUAL 0)
    string(APPEND failures "\n  ${door}: ${call} builds")
  elseif(NOT errors MATCHES "[^A-Za-z_]${door}\\([^\n]*is deprecated: reaches the system")
    string(APPEND failures "\n  ${door}: ${call} fails for another reason:\n${errors}")
  endif()
endforeach()
foreach(door IN LISTS doors)
  if(NOT door IN_LIST probed)
    string(APPEND failures "\n  ${door}: closed by the header but never called here")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "doors to the system left open or untried:${failures}")
endif()
list(LENGTH doors count)
message(STATUS "the probe builds; each of the ${count} doors fails it: ${doors}")
