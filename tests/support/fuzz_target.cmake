# bemaze_fuzz_target(<name> SOURCES <files...> INCLUDES <dirs...> SEEDS <dir> OPTIONS <opts...>)
# A libFuzzer target run for a bounded time as one ctest entry (label fuzz): built by CMake
# when the compiler is clang, otherwise by the test itself with clang++, so it runs in every
# build that defines fuzz tests.
function(bemaze_fuzz_target name)
  cmake_parse_arguments(F "" "SEEDS" "SOURCES;INCLUDES;OPTIONS" ${ARGN})
  bemaze_defines_tests(fuzz wanted)
  if(NOT wanted)
    return()
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_executable(${name} ${F_SOURCES})
    target_include_directories(${name} PRIVATE ${F_INCLUDES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/corpus)
    add_test(NAME ${name}
             COMMAND ${name} -error_exitcode=1 ${F_OPTIONS} ${CMAKE_CURRENT_BINARY_DIR}/corpus
                     ${F_SEEDS})
    bemaze_built_by_tests(${name})
  else()
    find_program(BEMAZE_CLANGXX NAMES clang++ clang++-14)
    list(JOIN F_INCLUDES ":" include_list)
    list(JOIN F_OPTIONS " " option_list)
    add_test(NAME ${name}
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/support/run_fuzz.sh "${BEMAZE_CLANGXX}"
                     ${CMAKE_CURRENT_BINARY_DIR} ${name} "${include_list}" ${F_SEEDS}
                     "${option_list}" ${F_SOURCES})
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()

# The platform's files under the readers: the kernel's files and profile functions over the
# POSIX system seam, with no window system.
set(bemaze_fuzz_kernel_sources
    ${PROJECT_SOURCE_DIR}/platform/core/faults.cpp
    ${PROJECT_SOURCE_DIR}/platform/core/session_record.cpp
    ${PROJECT_SOURCE_DIR}/platform/kernel/directory_lock.cpp
    ${PROJECT_SOURCE_DIR}/platform/kernel/file_io.cpp
    ${PROJECT_SOURCE_DIR}/platform/kernel/files.cpp
    ${PROJECT_SOURCE_DIR}/platform/kernel/folder_trust.cpp
    ${PROJECT_SOURCE_DIR}/platform/kernel/local_memory.cpp
    ${PROJECT_SOURCE_DIR}/platform/kernel/profile.cpp
    ${PROJECT_SOURCE_DIR}/platform/kernel/profile_cache.cpp
    ${PROJECT_SOURCE_DIR}/platform/kernel/profile_format.cpp
    ${PROJECT_SOURCE_DIR}/platform/kernel/sleep.cpp
    ${PROJECT_SOURCE_DIR}/platform/kernel/stale_files.cpp
    ${PROJECT_SOURCE_DIR}/platform/kernel/strings.cpp
    ${PROJECT_SOURCE_DIR}/platform/kernel/windows_directory.cpp
    ${PROJECT_SOURCE_DIR}/platform/kernel/wsprintf.cpp
    ${PROJECT_SOURCE_DIR}/platform/backend/posix/environment.cpp
    ${PROJECT_SOURCE_DIR}/platform/backend/posix/faults.cpp
    ${PROJECT_SOURCE_DIR}/platform/backend/posix/files.cpp
    ${PROJECT_SOURCE_DIR}/platform/backend/posix/locks.cpp
    ${PROJECT_SOURCE_DIR}/platform/backend/posix/paths_and_folders.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/fuzz_sleep.cpp)
set(bemaze_fuzz_includes ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/platform
    ${PROJECT_SOURCE_DIR}/platform/include ${PROJECT_SOURCE_DIR}/tests)
