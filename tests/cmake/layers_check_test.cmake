# cmake -DCHECK=<check_layers.cmake> -DFIXTURE=<layers_fixture> -P layers_check_test.cmake
# The floors check, run over a small tree, names every include that goes up or into another
# folder's insides, or a header of the operating system outside the system seam, and nothing
# else.
set(expected
  "base/above.h: board/board_window.h (base may not include board)"
  "engine/system.h: win/types.h (engine may not include platform/include/win)"
  "engine/system.h: <chrono> is not among the standard headers"
  "app/platform_inside.h: <SDL.h> is the SDL backend's alone"
  "app/platform_inside.h: user/windows/window_system.h (app may not include platform/user)"
  "platform/gdi/above.h: user/windows/window_system.h (platform/gdi may not include platform/user)"
  "platform/core/private.h: backend/headless/headless_desktop.h (platform/core may not include platform/backend/headless)"
  "platform/backend/sdl/above.h: user/windows/window_system.h (platform/backend/sdl may not include platform/user)"
  "platform/kernel/system_call.h: <fcntl.h> is the system seam's alone (platform/backend/posix)"
  "platform/kernel/system_call.h: backend/posix/internals.h (platform/kernel may not include platform/backend/posix)"
  "platform/backend/sdl/viewer.h: <spawn.h> is the system seam's alone (platform/backend/posix)"
  "platform/backend/sdl/viewer.h: <sys/wait.h> is the system seam's alone (platform/backend/posix)"
  "server/above.h: win/types.h (server may not include platform/include/win)")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -P ${CHECK}
                RESULT_VARIABLE result ERROR_VARIABLE report)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree that includes upwards")
endif()
set(failures "")
foreach(offence IN LISTS expected)
  string(FIND "${report}" "${offence}" at)
  if(at EQUAL -1)
    string(APPEND failures "\n  not reported: ${offence}")
  endif()
endforeach()
foreach(fine board/fine.h platform/kernel/fine.h platform/user/windows/fine.h
            platform/testing/fine.h platform/backend/posix/fine.h server/fine.h)
  string(FIND "${report}" "${fine}" at)
  if(NOT at EQUAL -1)
    string(APPEND failures "\n  reported although allowed: ${fine}")
  endif()
endforeach()
string(REGEX MATCHALL "\n    [a-z]" lines "${report}")
list(LENGTH lines reported)
list(LENGTH expected wanted)
if(NOT reported EQUAL wanted)
  string(APPEND failures "\n  ${reported} offences reported, ${wanted} expected")
endif()
if(failures)
  message(FATAL_ERROR "${failures}\nthe check said:\n${report}")
endif()
