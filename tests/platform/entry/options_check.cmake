# cmake -DBEMAZE=<executable> -DVERSION=<project version> -P options_check.cmake
# Runs bemaze with each command line of the table below, with no display to open, and checks
# the exit code and what it wrote where.

set(failures "")

# expect(<name> EXIT <code> [STDOUT <regex>] [STDERR <regex>] [QUIET_STDOUT] [QUIET_STDERR]
#        ARGS <arguments...>)
function(expect name)
  cmake_parse_arguments(E "QUIET_STDOUT;QUIET_STDERR" "EXIT;STDOUT;STDERR" "ARGS" ${ARGN})
  execute_process(
    COMMAND env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ${BEMAZE} ${E_ARGS}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
  set(problems "")
  if(NOT code STREQUAL E_EXIT)
    string(APPEND problems " exit ${code}, not ${E_EXIT};")
  endif()
  if(DEFINED E_STDOUT AND NOT out MATCHES "${E_STDOUT}")
    string(APPEND problems " standard output does not match '${E_STDOUT}';")
  endif()
  if(DEFINED E_STDERR AND NOT err MATCHES "${E_STDERR}")
    string(APPEND problems " standard error does not match '${E_STDERR}';")
  endif()
  if(E_QUIET_STDOUT AND NOT out STREQUAL "")
    string(APPEND problems " wrote to standard output;")
  endif()
  if(E_QUIET_STDERR AND NOT err STREQUAL "")
    string(APPEND problems " wrote to standard error;")
  endif()
  if(problems)
    set(failures "${failures}\n${name}:${problems}\n--- stdout:\n${out}--- stderr:\n${err}"
        PARENT_SCOPE)
  endif()
endfunction()

set(usage "^Usage: bemaze \\[OPTION\\]\n.*--help.*--version.*bemaze\\(6\\)")
string(REPLACE "." "\\." version_pattern "${VERSION}")
set(version "^bemaze \\(Bemazement\\) ${version_pattern}\n$")

expect("--help" EXIT 0 STDOUT "${usage}" QUIET_STDERR ARGS --help)
expect("-h" EXIT 0 STDOUT "${usage}" QUIET_STDERR ARGS -h)
expect("--version" EXIT 0 STDOUT "${version}" QUIET_STDERR ARGS --version)
expect("-V" EXIT 0 STDOUT "${version}" QUIET_STDERR ARGS -V)
expect("help wins over version" EXIT 0 STDOUT "${usage}" QUIET_STDERR ARGS --version --help)
expect("unknown option" EXIT 2 STDERR "^bemaze: unrecognized option '--fullscreen'\nUsage: bemaze"
       QUIET_STDOUT ARGS --fullscreen)
expect("unknown option after a known one" EXIT 2 STDERR "^bemaze: unrecognized option '-x'\nUsage:"
       QUIET_STDOUT ARGS --help -x)
expect("a stray argument" EXIT 2 STDERR "^bemaze: unexpected argument 'BOARD4.HOF'\nUsage:"
       QUIET_STDOUT ARGS BOARD4.HOF)
# No option goes on to the game, which needs the display.
expect("no option" EXIT 1 STDERR "bemaze: cannot open the display" QUIET_STDOUT)

# CMake cannot pass an empty argument itself; a shell can.
execute_process(COMMAND env -u DISPLAY sh -c "exec \"$0\" ''" ${BEMAZE}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
if(NOT code EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^bemaze: unexpected argument ''\nUsage:")
  string(APPEND failures "\nan empty argument: exit ${code}, stdout: ${out}, stderr: ${err}")
endif()

# A help text that cannot be written is not a success.
execute_process(COMMAND env -u DISPLAY sh -c "\"$0\" --help > /dev/full" ${BEMAZE}
                RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 20)
if(NOT code EQUAL 1 OR NOT err MATCHES "bemaze: cannot write")
  string(APPEND failures "\n--help to a full disk: exit ${code}, stderr: ${err}")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "every command line answered as expected")
