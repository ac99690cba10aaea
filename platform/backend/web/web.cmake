# The web page: the platform and the program compiled by Emscripten, with the page's backend
# (backend/web) and the POSIX seam over Emscripten's file system. Included by
# platform/CMakeLists.txt in an Emscripten build.
set(BEMAZE_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH
    "Where the page's static files are put (index.html, the program's files, bemaze.ico, help/...)")

file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(bemaze_backend_web STATIC ${web_sources})
target_include_directories(bemaze_backend_web PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                           ${CMAKE_CURRENT_SOURCE_DIR}/include)

set(web_page_script ${CMAKE_CURRENT_LIST_DIR}/page.js)
set(web_text_input_script ${CMAKE_CURRENT_LIST_DIR}/text_input.js)
set(web_storage_script ${CMAKE_CURRENT_LIST_DIR}/storage.js)
add_library(bemaze_platform_web INTERFACE)
target_link_libraries(bemaze_platform_web INTERFACE
  bemaze_platform bemaze_backend_web bemaze_backend_posix bemaze_entry_options)
target_include_directories(bemaze_platform_web INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
target_link_options(bemaze_platform_web INTERFACE
  # Nested message loops (dialogs, menus, the flip's pauses) wait by giving the browser back
  # its turn.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  # A resource name below 0x10000 is a number (MAKEINTRESOURCE): no string of ours may lie there.
  -sGLOBAL_BASE=65536
  -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS
  "SHELL:--pre-js ${web_page_script}"
  # The browser's storage under the configuration folder, shared with the page's other tabs.
  "SHELL:--pre-js ${web_storage_script}"
  # The text field a phone's keyboard types into, after the page's object it joins.
  "SHELL:--pre-js ${web_text_input_script}"
  # The player's own pictures, picked and kept in the browser's storage.
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/pictures.js"
  # The page's files kept for playing offline.
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/offline.js"
  # fsync writes the browser's storage, and tells when it could not.
  "SHELL:--js-library ${CMAKE_CURRENT_LIST_DIR}/file_sync.js"
  # The help pages, where the help viewer looks for them beside the program.
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/docs/help@/share/bemazement/help")
add_library(bemaze_platform_desktop ALIAS bemaze_platform_web)

# Once the executable is defined (app/): it is linked into a folder of its own, from which
# page_version.cmake puts it into the page's folder under its version's names, with the page,
# its service worker, its icons and the help pages.
function(bemaze_web_page)
  set(program ${CMAKE_BINARY_DIR}/program)
  set_target_properties(bemaze PROPERTIES SUFFIX ".js"
                        RUNTIME_OUTPUT_DIRECTORY ${program}
                        LINK_DEPENDS "${PROJECT_SOURCE_DIR}/platform/backend/web/page.js;${PROJECT_SOURCE_DIR}/platform/backend/web/text_input.js;${PROJECT_SOURCE_DIR}/platform/backend/web/storage.js;${PROJECT_SOURCE_DIR}/platform/backend/web/file_sync.js;${PROJECT_SOURCE_DIR}/platform/backend/web/offline.js;${PROJECT_SOURCE_DIR}/platform/backend/web/pictures.js")
  add_custom_target(bemaze_web_page ALL
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=${program} -DPAGE=${BEMAZE_WEB_PAGE_DIR}
            -P ${PROJECT_SOURCE_DIR}/platform/backend/web/page_version.cmake
    COMMENT "Putting the page, its icons and the help pages beside the program, as one version"
    VERBATIM)
  add_dependencies(bemaze_web_page bemaze)
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL bemaze_web_page)
