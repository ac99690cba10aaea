# The game driven end to end. bemaze_e2e_game knows the game's screen (geometry, texts,
# faces) and plays it; each scenario file is one executable whose tests ctest runs one by one,
# each on a private Xvfb, side by side in lanes (`ctest -j`, as tools/run_e2e.sh does) but for
# the ones marked ALONE.
include(GoogleTest)

file(GLOB game_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/game/*.cpp)
add_library(bemaze_e2e_game STATIC ${game_sources})
target_link_libraries(bemaze_e2e_game PUBLIC bemaze_e2e_driver bemaze_platform_headless)
target_include_directories(bemaze_e2e_game PUBLIC ${PROJECT_SOURCE_DIR}/tests)
bemaze_use_test_headers(bemaze_e2e_game)
target_compile_definitions(bemaze_e2e_game PRIVATE BEMAZE_EXE="$<TARGET_FILE:bemaze>")
add_dependencies(bemaze_e2e_game bemaze)


# The window managers from Debian that the scenarios also run under (tools/setup.sh --test
# installs them); BEMAZE_E2E_WM tells the driver which to start.
set(bemaze_e2e_window_managers openbox metacity xfwm4)

# bemaze_e2e_scenarios(<executable> SOURCES <files...> [TIMEOUT <seconds>] [LABEL <labels...>]
#                      [ENVIRONMENT <NAME=value...>] [UNDER_WINDOW_MANAGERS | ONLY_UNDER_WINDOW_MANAGERS]
#                      [ALONE] [LONG])
# LABEL: instead of e2e; the first names the kind of test (BEMAZE_TEST_LABELS).
# UNDER_WINDOW_MANAGERS: each test also runs once under each window manager, as
# "<manager>.<Suite>.<Test>" (label wm), in the default build (the sanitizer build runs them
# bare only: CI time). ONLY_UNDER_WINDOW_MANAGERS: checks that need one, in every build.
# ALONE: the tests load the machine on purpose (the busy closes), aim at milliseconds (the
# kills) or do what they can in a fixed time (the monkey), so no other test runs beside them
# (RUN_SERIAL; label alone, which the test command runs after everything else that it runs
# side by side).
# LONG: the tests play whole games (20 s and more each): ctest starts them before the others
# (COST), so that the lanes do not end waiting on one that started last.
function(bemaze_e2e_scenarios name)
  cmake_parse_arguments(S "UNDER_WINDOW_MANAGERS;ONLY_UNDER_WINDOW_MANAGERS;ALONE;LONG" "TIMEOUT"
                        "SOURCES;ENVIRONMENT;LABEL" ${ARGN})
  # The text renderer in the test process needs no resource of the program.
  add_executable(${name} ${S_SOURCES} ${PROJECT_SOURCE_DIR}/tests/platform/user/no_resources.cpp)
  target_link_libraries(${name} PRIVATE bemaze_e2e_game GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  bemaze_use_test_headers(${name})
  if(NOT S_TIMEOUT)
    set(S_TIMEOUT 180)
  endif()
  if(NOT S_LABEL)
    set(S_LABEL e2e)
  endif()
  list(GET S_LABEL 0 kind)
  bemaze_defines_tests(${kind} wanted)
  if(NOT wanted)
    return()
  endif()
  bemaze_built_by_tests(${name})
  set(registered)
  if(NOT S_ONLY_UNDER_WINDOW_MANAGERS)
    gtest_add_tests(TARGET ${name} SOURCES ${S_SOURCES} TEST_LIST added)
    set_tests_properties(${added} PROPERTIES LABELS "${S_LABEL}" TIMEOUT ${S_TIMEOUT}
                         ENVIRONMENT "${S_ENVIRONMENT}")
    list(APPEND registered ${added})
  endif()
  if(S_ONLY_UNDER_WINDOW_MANAGERS OR (S_UNDER_WINDOW_MANAGERS AND NOT BEMAZE_SANITIZE))
    foreach(manager ${bemaze_e2e_window_managers})
      gtest_add_tests(TARGET ${name} SOURCES ${S_SOURCES} TEST_PREFIX "${manager}." TEST_LIST managed)
      set_tests_properties(${managed} PROPERTIES LABELS "${S_LABEL};wm" TIMEOUT ${S_TIMEOUT}
                           ENVIRONMENT "${S_ENVIRONMENT};BEMAZE_E2E_WM=${manager}")
      list(APPEND registered ${managed})
    endforeach()
  endif()
  if(S_LONG)
    set_tests_properties(${registered} PROPERTIES COST 30)
  endif()
  if(S_ALONE)
    set_tests_properties(${registered} PROPERTIES RUN_SERIAL TRUE)
    set_property(TEST ${registered} APPEND PROPERTY LABELS alone)
  endif()
endfunction()

bemaze_e2e_scenarios(e2e_scenarios_start SOURCES scenarios_start_test.cpp UNDER_WINDOW_MANAGERS)
bemaze_e2e_scenarios(e2e_scenarios_one_player SOURCES scenarios_one_player_test.cpp UNDER_WINDOW_MANAGERS LONG)
bemaze_e2e_scenarios(e2e_scenarios_preferences SOURCES scenarios_preferences_test.cpp UNDER_WINDOW_MANAGERS)
bemaze_e2e_scenarios(e2e_scenarios_two_players SOURCES scenarios_two_players_test.cpp UNDER_WINDOW_MANAGERS LONG)
bemaze_e2e_scenarios(e2e_scenarios_computer SOURCES scenarios_computer_test.cpp UNDER_WINDOW_MANAGERS LONG)
bemaze_e2e_scenarios(e2e_scenarios_timeout SOURCES scenarios_timeout_test.cpp UNDER_WINDOW_MANAGERS)
bemaze_e2e_scenarios(e2e_scenarios_damaged_files SOURCES scenarios_damaged_files_test.cpp UNDER_WINDOW_MANAGERS)
bemaze_e2e_scenarios(e2e_scenarios_session_end SOURCES scenarios_session_end_test.cpp LONG)
bemaze_e2e_scenarios(e2e_scenarios_help SOURCES scenarios_help_test.cpp UNDER_WINDOW_MANAGERS)
bemaze_e2e_scenarios(e2e_scenarios_long_names SOURCES scenarios_long_names_test.cpp)
bemaze_e2e_scenarios(e2e_scenarios_keyboard SOURCES scenarios_keyboard_test.cpp LONG)
bemaze_e2e_scenarios(e2e_scenarios_focus_click SOURCES scenarios_focus_click_test.cpp LONG)
bemaze_e2e_scenarios(e2e_scenarios_two_copies SOURCES scenarios_two_copies_test.cpp)
bemaze_e2e_scenarios(e2e_scenarios_planted_links SOURCES scenarios_planted_links_test.cpp)
bemaze_e2e_scenarios(e2e_scenarios_pictures SOURCES scenarios_pictures_test.cpp)
target_link_libraries(e2e_scenarios_pictures PRIVATE bemaze_picture_files)
bemaze_e2e_scenarios(e2e_scenarios_window_manager SOURCES scenarios_window_manager_test.cpp
                     ONLY_UNDER_WINDOW_MANAGERS)

# The installed program: each test installs this build into a prefix of its own.
bemaze_e2e_scenarios(e2e_install SOURCES install_test.cpp)
target_compile_definitions(e2e_install PRIVATE BEMAZE_BUILD_DIR="${CMAKE_BINARY_DIR}"
                           CMAKE_COMMAND="${CMAKE_COMMAND}"
                           BEMAZE_INSTALL_BINDIR="${CMAKE_INSTALL_BINDIR}")

# Robustness: the monkey (60 s in the sanitizer build, a short run otherwise).
bemaze_e2e_scenarios(e2e_monkey SOURCES monkey_test.cpp TIMEOUT 300 ALONE)
if(BEMAZE_SANITIZE)
  target_compile_definitions(e2e_monkey PRIVATE BEMAZE_E2E_SANITIZED)
endif()
bemaze_e2e_scenarios(e2e_kill_during_save SOURCES kill_during_save_test.cpp TIMEOUT 600 ALONE)

# The system under the game: the tick count that seeds the deal, no display, closing cleanly.
bemaze_e2e_scenarios(e2e_scenarios_seed SOURCES scenarios_seed_test.cpp)
bemaze_e2e_scenarios(e2e_scenarios_display SOURCES scenarios_display_test.cpp)
bemaze_e2e_scenarios(e2e_scenarios_close SOURCES scenarios_close_test.cpp TIMEOUT 300 ALONE)

# The click soak: 2000 clicks take about half an hour, so a test run makes 250 bare and 250
# under Openbox, where clicks were also reported lost (BEMAZE_SOAK_CLICKS=2000 in the caller's
# environment makes the whole soak of each). Label soak: it measures nothing, so the test
# command runs both side by side and beside the builds.
bemaze_e2e_scenarios(e2e_click_soak SOURCES click_soak_test.cpp TIMEOUT 3600 LABEL bench soak)
bemaze_defines_tests(bench wanted)
if(wanted)
  gtest_add_tests(TARGET e2e_click_soak SOURCES click_soak_test.cpp TEST_PREFIX "openbox."
                  TEST_LIST soak_under_openbox)
  set_tests_properties(${soak_under_openbox} PROPERTIES LABELS "bench;soak" TIMEOUT 3600 ENVIRONMENT
                       "BEMAZE_E2E_WM=openbox")
endif()
