# cmake -DMETAINFO=<file> -DDESKTOP_FILE=<file> -DMAN_PAGE=<file.6.gz> -P validate_desktop_files.cmake
# Each file must pass the validator that desktops and Debian use for it, with nothing to say.

set(failures "")

# check(<what> <command...>): the command must exit 0; its report is shown either way.
function(check what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 30)
  message(STATUS "${what}: exit ${code}\n${out}${err}")
  if(NOT code STREQUAL "0")
    set(failures "${failures}\n${what} failed (exit ${code}):\n${out}${err}" PARENT_SCOPE)
  endif()
endfunction()

# The validator fails on errors and warnings; its remarks of lesser weight are shown above.
check("appstreamcli validate" appstreamcli validate --no-net --pedantic ${METAINFO})
check("desktop-file-validate" desktop-file-validate ${DESKTOP_FILE})
# desktop-file-validate exits 0 with hints; a hint still wants mending.
execute_process(COMMAND desktop-file-validate ${DESKTOP_FILE} OUTPUT_VARIABLE hints ERROR_VARIABLE hints)
if(NOT hints STREQUAL "")
  string(APPEND failures "\ndesktop-file-validate has remarks:\n${hints}")
endif()

# The entry launches through the desktop file the package installs.
file(READ ${METAINFO} metainfo)
get_filename_component(desktop_id ${DESKTOP_FILE} NAME)
if(NOT metainfo MATCHES "<launchable type=\"desktop-id\">${desktop_id}</launchable>")
  string(APPEND failures "\nthe metainfo does not launch ${desktop_id}")
endif()

# The game plays by mouse and by keyboard alone; software centres filter on what it names.
foreach(control pointing keyboard)
  if(NOT metainfo MATCHES "<control>${control}</control>")
    string(APPEND failures "\nthe metainfo does not name ${control} control")
  endif()
endforeach()

# man reports what troff would complain of on standard error; lexgrog reads the NAME line that
# apropos and whatis show.
execute_process(COMMAND env MANWIDTH=80 man --warnings -l ${MAN_PAGE}
                RESULT_VARIABLE code OUTPUT_VARIABLE page ERROR_VARIABLE warnings TIMEOUT 30)
if(NOT code EQUAL 0 OR NOT warnings STREQUAL "" OR NOT page MATCHES "BEMAZE\\(6\\)")
  string(APPEND failures "\nman --warnings: exit ${code}:\n${warnings}")
endif()
execute_process(COMMAND lexgrog ${MAN_PAGE} RESULT_VARIABLE code OUTPUT_VARIABLE whatis TIMEOUT 30)
if(NOT code EQUAL 0 OR NOT whatis MATCHES "\"bemaze - Bemazement, a pair-matching memory game")
  string(APPEND failures "\nlexgrog: exit ${code}: ${whatis}")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
