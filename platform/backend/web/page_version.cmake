# Puts one version of the page into its folder: the program's files under names that carry the
# version (bemaze-<version>.js, .wasm and .data), an index.html that loads exactly those, the
# app's manifest and icons, the help pages, and the service worker that keeps them, with the list
# of all of them and their SHA-256, so that a browser holds the whole of one version or nothing of
# it. The version is a hash of everything the page is made of: any change makes a new one.
#   cmake -DPROGRAM=<folder of the linked bemaze.js, .wasm, .data> -DPAGE=<the page's folder>
#         -P page_version.cmake
# The templates, the icons and the help pages are found from this file's place in the sources.
cmake_minimum_required(VERSION 3.25)
foreach(variable PROGRAM PAGE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "page_version.cmake: -D${variable}=... is missing")
  endif()
endforeach()
set(web ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(root ${web}/../../.. ABSOLUTE)

# What the page is made of: its name in the page, then the file it comes from.
set(program_files bemaze.js bemaze.wasm bemaze.data)
set(inputs)
foreach(name IN LISTS program_files)
  list(APPEND inputs ${name} ${PROGRAM}/${name})
endforeach()
list(APPEND inputs index.html ${web}/index.html manifest.webmanifest ${web}/manifest.webmanifest
     service_worker.js ${web}/service_worker.js
     # The game's icon as the page's, which the browser would otherwise guess at /favicon.ico.
     bemaze.ico ${root}/resources/icons/BEMAZE.ico)
# The icons the manifest names, the desktop's (resources/icons).
file(READ ${web}/manifest.webmanifest manifest)
string(JSON icon_count LENGTH "${manifest}" icons)
math(EXPR last_icon "${icon_count} - 1")
foreach(i RANGE ${last_icon})
  string(JSON icon GET "${manifest}" icons ${i} src)
  get_filename_component(icon_name ${icon} NAME)
  list(APPEND inputs ${icon} ${root}/resources/icons/${icon_name})
endforeach()
file(GLOB_RECURSE help_files RELATIVE ${root}/docs/help ${root}/docs/help/*)
list(SORT help_files)
foreach(name IN LISTS help_files)
  list(APPEND inputs help/${name} ${root}/docs/help/${name})
endforeach()

set(summary "")
list(LENGTH inputs count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET inputs ${i} name)
  list(GET inputs ${j} source)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "page_version.cmake: ${source} is missing")
  endif()
  file(SHA256 ${source} hash)
  string(APPEND summary "${name} ${hash}\n")
endforeach()
string(SHA256 version "${summary}")
string(SUBSTRING ${version} 0 16 BEMAZE_PAGE_VERSION)

# The program's files of this version only: an earlier version's would never be asked for again.
file(MAKE_DIRECTORY ${PAGE})
file(GLOB stale ${PAGE}/bemaze.js ${PAGE}/bemaze.wasm ${PAGE}/bemaze.data ${PAGE}/bemaze-*.js
     ${PAGE}/bemaze-*.wasm ${PAGE}/bemaze-*.data)
set(page_files)
foreach(name IN LISTS program_files)
  string(REPLACE "bemaze." "bemaze-${BEMAZE_PAGE_VERSION}." versioned ${name})
  list(REMOVE_ITEM stale ${PAGE}/${versioned})
  file(COPY_FILE ${PROGRAM}/${name} ${PAGE}/${versioned} ONLY_IF_DIFFERENT)
  list(APPEND page_files ${versioned})
endforeach()
if(stale)
  file(REMOVE ${stale})
endif()

configure_file(${web}/index.html ${PAGE}/index.html @ONLY)
list(APPEND page_files index.html)
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET inputs ${i} name)
  list(GET inputs ${j} source)
  if(name MATCHES "^(manifest\\.webmanifest|bemaze\\.ico|icons/.*|help/.*)$")
    get_filename_component(folder ${PAGE}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(COPY_FILE ${source} ${PAGE}/${name} ONLY_IF_DIFFERENT)
    list(APPEND page_files ${name})
  endif()
endforeach()

set(entries)
foreach(name IN LISTS page_files)
  file(SHA256 ${PAGE}/${name} hash)
  list(APPEND entries "['${name}', '${hash}']")
endforeach()
list(JOIN entries ",\n  " entries)
set(BEMAZE_PAGE_FILES "[\n  ${entries}\n]")
configure_file(${web}/service_worker.js ${PAGE}/service_worker.js @ONLY)
