# cmake -DCPACK=<cpack> -DCPACK_CONFIG=<CPackConfig.cmake> -DSCRATCH=<folder> -DVERSION=<version>
#       -DBINDIR=<bin folder under /usr> -DMETAINFO_NAME=<file> -DHELP_PAGES=<files;...>
#       -DSOURCE_DIR=<the project's sources> -P check_debian_package.cmake
# Makes the .deb, checks what it holds and declares, unpacks it into a scratch root and runs
# the unpacked game's --version there, looks for the source path in the game, validates the
# unpacked tree as software centres read it, then asks lintian.

set(failures "")
macro(fail text)
  string(APPEND failures "\n${text}")
endmacro()

# run(<output variable> <command...>): the command's standard output; a failure is fatal.
function(run out)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors TIMEOUT 180)
  if(NOT code STREQUAL "0")
    message(FATAL_ERROR "${ARGN}: exit ${code}\n${output}${errors}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/root)
run(cpack_report ${CPACK} -G DEB --config ${CPACK_CONFIG} -B ${SCRATCH})
set(deb ${SCRATCH}/bemazement_${VERSION}_amd64.deb)
if(NOT EXISTS ${deb})
  message(FATAL_ERROR "cpack made no ${deb}:\n${cpack_report}")
endif()

# What it holds.
set(expected
    usr/${BINDIR}/bemaze
    usr/share/applications/bemazement.desktop
    usr/share/metainfo/${METAINFO_NAME}
    usr/share/man/man6/bemaze.6.gz
    usr/share/doc/bemazement/copyright
    usr/share/doc/bemazement/changelog.gz)
foreach(size 16 24 32 48 64 128)
  list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/bemazement.png)
endforeach()
foreach(page IN LISTS HELP_PAGES)
  list(APPEND expected usr/share/bemazement/help/${page})
endforeach()
run(contents dpkg-deb --contents ${deb})
foreach(path IN LISTS expected)
  string(REPLACE "." "\\." pattern "${path}")
  if(NOT contents MATCHES "root/root +[0-9]+ [-0-9]+ [:0-9]+ \\./${pattern}\n")
    fail("the package does not hold /${path}")
  endif()
endforeach()
if(NOT contents MATCHES "-rwxr-xr-x root/root +[0-9]+ [-0-9]+ [:0-9]+ \\./usr/${BINDIR}/bemaze\n")
  fail("/usr/${BINDIR}/bemaze is not an executable of root's")
endif()

# What it declares. The libraries the game links, found by dpkg-shlibdeps, with versions.
function(expect_field name pattern)
  execute_process(COMMAND dpkg-deb --field ${deb} ${name} OUTPUT_VARIABLE value)
  if(NOT value MATCHES "${pattern}")
    set(failures "${failures}\n${name} is '${value}', not like '${pattern}'" PARENT_SCOPE)
  endif()
endfunction()
expect_field(Package "^bemazement\n$")
expect_field(Version "^${VERSION}\n$")
expect_field(Section "^games\n$")
expect_field(Maintainer "^[^<\n]+ <[^@>\n]+@[^>\n]+>\n$")
expect_field(Description "^pair-matching memory game for one to six players\n .*concentration")
foreach(library libc6 libsdl2-2\\.0-0 libx11-6 libstdc\\+\\+6)
  expect_field(Depends "(^|, )${library} \\(>= [^)]+\\)(,|\n)|(^|, )${library}(,|\n)")
endforeach()

# Unpacked into a scratch root, everything lands where the listing said, and the game runs.
run(unpacked dpkg -x ${deb} ${SCRATCH}/root)
foreach(path IN LISTS expected)
  if(NOT EXISTS ${SCRATCH}/root/${path})
    fail("dpkg -x placed no /${path}")
  endif()
endforeach()
execute_process(COMMAND env -u DISPLAY ${SCRATCH}/root/usr/${BINDIR}/bemaze --version
                RESULT_VARIABLE code OUTPUT_VARIABLE version_line TIMEOUT 20)
if(NOT code STREQUAL "0" OR NOT version_line MATCHES "^bemaze \\(Bemazement\\) ${VERSION}\n$")
  fail("the unpacked game's --version: exit ${code}, '${version_line}'")
endif()

# The game players run knows nothing of the machine it was built on: no path of the sources
# (nor of the build tree inside them) is in it.
if(NOT IS_ABSOLUTE "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR is '${SOURCE_DIR}', not the sources' folder")
endif()
file(STRINGS ${SCRATCH}/root/usr/${BINDIR}/bemaze printable)
string(FIND "${printable}" "${SOURCE_DIR}" at)
if(NOT at EQUAL -1)
  string(SUBSTRING "${printable}" ${at} 200 around)
  fail("/usr/${BINDIR}/bemaze holds the source path: ${around}")
endif()

# The software centres read the unpacked tree: the entry together with the desktop file it names.
execute_process(COMMAND appstreamcli validate-tree --no-net ${SCRATCH}/root
                RESULT_VARIABLE code OUTPUT_VARIABLE report ERROR_VARIABLE report TIMEOUT 60)
if(NOT code STREQUAL "0")
  fail("appstreamcli validate-tree: exit ${code}\n${report}")
endif()

# lintian, failing on its errors and warnings; its notes of lesser weight are shown.
execute_process(COMMAND lintian --display-info --fail-on error,warning ${deb}
                RESULT_VARIABLE code OUTPUT_VARIABLE tags ERROR_VARIABLE lintian_errors TIMEOUT 180)
message(STATUS "lintian: exit ${code}\n${tags}")
if(NOT code STREQUAL "0")
  fail("lintian: exit ${code}\n${tags}${lintian_errors}")
endif()
# The program is built with Debian's hardening: lintian finds nothing to say of it (its notes
# hardening-no-bindnow, hardening-no-fortify-functions...).
if(tags MATCHES "hardening-[a-z-]+")
  fail("lintian notes ${CMAKE_MATCH_0}: the release build lacks a hardening flag\n${tags}")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
