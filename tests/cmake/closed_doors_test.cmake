# cmake -DCXX=<compiler> -DHEADER=<forbidden.h> -DPROBE=<closed_doors_probe.cpp> -P closed_doors_test.cmake
# The probe builds with the header force-included, and each door called in it fails the build
# with an error that names the door.
set(doors getenv rand srand time clock exit abort fopen system popen printf fprintf)
set(compile ${CXX} -std=c++20 -Wall -Wextra -Wpedantic -fsyntax-only -include ${HEADER} ${PROBE})

execute_process(COMMAND ${compile} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the probe without a door does not build:\n${errors}")
endif()

set(failures "")
foreach(door IN LISTS doors)
  execute_process(COMMAND ${compile} -DPROBE_${door} RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(result EQUAL 0)
    string(APPEND failures "\n  ${door}: builds")
  elseif(NOT errors MATCHES "[^A-Za-z_]${door}[^A-Za-z_][^\n]*is deprecated: reaches the system")
    string(APPEND failures "\n  ${door}: fails for another reason:\n${errors}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "doors to the system left open:${failures}")
endif()
message(STATUS "the probe builds; ${doors} each fail it")
