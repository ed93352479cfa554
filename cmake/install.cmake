# Installs the programs where terminal games go, games/ under the prefix,
# with their manual pages in section 6, the copyright notice and the
# changelog, the desktop's menu entry with its icons and the software
# centres' entry.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/programs.cmake)

set(KITSORA_INSTALL_GAMESDIR games)
set(KITSORA_INSTALL_MAN6DIR ${CMAKE_INSTALL_MANDIR}/man6)

install(TARGETS ${KITSORA_PROGRAMS} RUNTIME DESTINATION ${KITSORA_INSTALL_GAMESDIR})

# One page tells of every release; each release's name links to it. The
# pages go out compressed, as man pages do on Debian. Manual pages are for
# the Linux builds, whose systems read them; the other platforms' builds
# leave them out.
if(KITSORA_PLATFORM STREQUAL "linux")
  set(mandir ${PROJECT_BINARY_DIR}/man)
  # The page names every release, and tells of each in the list of releases,
  # in the order of cmake/programs.cmake.
  set(template ${PROJECT_SOURCE_DIR}/man/kitsora-simulator.6.in)
  file(STRINGS ${template} told REGEX "^\\.It Nm ")
  list(TRANSFORM told REPLACE "^\\.It Nm " "")
  if(NOT told STREQUAL KITSORA_RELEASES)
    message(FATAL_ERROR "${template} tells of the releases\n  ${told}\n"
      "where cmake/programs.cmake has\n  ${KITSORA_RELEASES}")
  endif()
  list(TRANSFORM told PREPEND ".Nm " OUTPUT_VARIABLE KITSORA_MAN_SYNOPSIS)
  list(JOIN KITSORA_MAN_SYNOPSIS "\n" KITSORA_MAN_SYNOPSIS)
  string(REPLACE "\n" " ,\n" KITSORA_MAN_NAMES "${KITSORA_MAN_SYNOPSIS}")
  configure_file(${template} ${mandir}/kitsora-simulator.6 @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/man/farewell.6 ${mandir}/farewell.6 COPYONLY)
  find_program(KITSORA_GZIP gzip REQUIRED)
  set(pages)
  foreach(page kitsora-simulator.6 farewell.6)
    add_custom_command(OUTPUT ${mandir}/${page}.gz
      COMMAND ${KITSORA_GZIP} -9 -n -k -f ${mandir}/${page}
      DEPENDS ${mandir}/${page}
      COMMENT "Compressing the manual page ${page}")
    list(APPEND pages ${mandir}/${page}.gz)
  endforeach()
  add_custom_target(manpages ALL DEPENDS ${pages})
  foreach(program IN LISTS KITSORA_RELEASES)
    if(NOT program STREQUAL "kitsora-simulator")
      file(CREATE_LINK kitsora-simulator.6.gz ${mandir}/${program}.6.gz SYMBOLIC)
      list(APPEND pages ${mandir}/${program}.6.gz)
    endif()
  endforeach()
  install(FILES ${pages} DESTINATION ${KITSORA_INSTALL_MAN6DIR})
endif()

# What the game is, as the Debian package and the software centres tell it.
set(KITSORA_SUMMARY "small text game: befriend a wild Kitsora")
# Its description is a list of paragraphs, of lines that fit 80 columns.
string(CONCAT story
    "You are a young human who went into the forest to become a Fablet\n"
    "trainer, got lost, and met a wild Kitsora. Win its trust, then its\n"
    "friendship, in turn-based encounters played through numbered menus, and\n"
    "find your way out of the forest together in Chapter One.")
string(CONCAT releases
    "Every release of the game is here as a program of its own, from\n"
    "Pre-Alpha 2.1 to Beta 1.4.2, together with the bootdisk's farewell\n"
    "screen. The game is made for an 80-column terminal.")
set(KITSORA_DESCRIPTION "${story}" "${releases}")

# The notes, the desktop's menu entry and the software centres' entry carry
# the date of the commit they are built from (SOURCE_DATE_EPOCH where it is
# set), so that two builds of one commit give the same files.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE epoch
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(NOT failed AND epoch MATCHES "^[0-9]+$")
      set(ENV{SOURCE_DATE_EPOCH} ${epoch})
    endif()
  endif()
endif()
string(TIMESTAMP KITSORA_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP KITSORA_RELEASE_DAY "%Y-%m-%d" UTC)
string(TIMESTAMP KITSORA_EPOCH "%s" UTC)

set(KITSORA_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/kitsora-simulator)
set(docdir ${PROJECT_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/package/copyright ${docdir}/copyright @ONLY)
set(KITSORA_PACKAGE_CONTACT "Mossgrove" CACHE STRING
    "Maintainer of the Debian package, as Name <address>")
# The changelog's closing line takes the maintainer as Name <address>; a
# maintainer given without an address has an empty one there. It is
# compressed at once, as Debian wants it, without a name or a time in the
# gzip header, and the file keeps the commit's time.
set(KITSORA_CHANGELOG_MAINTAINER "${KITSORA_PACKAGE_CONTACT}")
if(NOT KITSORA_PACKAGE_CONTACT MATCHES "<[^>]+>")
  set(KITSORA_CHANGELOG_MAINTAINER "${KITSORA_PACKAGE_CONTACT} <>")
endif()
configure_file(${PROJECT_SOURCE_DIR}/package/changelog.in ${docdir}/changelog @ONLY)
find_program(KITSORA_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${docdir}/changelog.gz
  COMMAND ${KITSORA_GZIP} -9 -n -k -f ${docdir}/changelog
  COMMAND touch --date=@${KITSORA_EPOCH} ${docdir}/changelog.gz
  DEPENDS ${docdir}/changelog
  COMMENT "Compressing the changelog")
add_custom_target(changelog ALL DEPENDS ${docdir}/changelog.gz)
install(FILES ${docdir}/copyright ${docdir}/changelog.gz DESTINATION ${KITSORA_INSTALL_DOCDIR})

# The desktop's menu starts Beta 1.4.2 in a terminal, under its icon, which
# goes into the hicolor theme at each size drawn; the software centres find
# the game, and every program of it, by its AppStream entry.
set(KITSORA_APPSTREAM_ID io.github.mossgrove.kitsora_simulator)
string(SUBSTRING "${KITSORA_SUMMARY}" 0 1 first)
string(TOUPPER "${first}" first)
string(SUBSTRING "${KITSORA_SUMMARY}" 1 -1 rest)
set(KITSORA_SUMMARY_TITLE "${first}${rest}")
set(KITSORA_METAINFO_DESCRIPTION)
foreach(paragraph IN LISTS KITSORA_DESCRIPTION)
  string(REPLACE "\n" "\n      " paragraph "${paragraph}")
  string(APPEND KITSORA_METAINFO_DESCRIPTION "    <p>\n      ${paragraph}\n    </p>\n")
endforeach()
string(STRIP "${KITSORA_METAINFO_DESCRIPTION}" KITSORA_METAINFO_DESCRIPTION)
set(KITSORA_METAINFO_DESCRIPTION "    ${KITSORA_METAINFO_DESCRIPTION}")
set(KITSORA_METAINFO_BINARIES)
foreach(program IN LISTS KITSORA_PROGRAMS)
  list(APPEND KITSORA_METAINFO_BINARIES "    <binary>${program}</binary>")
endforeach()
list(JOIN KITSORA_METAINFO_BINARIES "\n" KITSORA_METAINFO_BINARIES)
set(menu ${PROJECT_BINARY_DIR}/menu)
# The menu entry starts the game by the full path it is installed at, for a
# session's PATH need not hold the games folder (root's has no /usr/games).
# That path is known only when the game is installed, under the prefix of
# cmake --install (make install's PREFIX, /usr in the Debian package): the
# entry is filled in with all else now, and with the game's path then, by
# package/menuentry.cmake.
set(KITSORA_MENU_EXEC "@KITSORA_MENU_EXEC@")
configure_file(${PROJECT_SOURCE_DIR}/package/desktop.in ${menu}/${KITSORA_APPSTREAM_ID}.desktop.in @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/package/metainfo.xml.in
  ${menu}/${KITSORA_APPSTREAM_ID}.metainfo.xml @ONLY)
install(CODE "set(KITSORA_MENU_TEMPLATE \"${menu}/${KITSORA_APPSTREAM_ID}.desktop.in\")
set(KITSORA_MENU_PROGRAM \"${KITSORA_INSTALL_GAMESDIR}/kitsora-simulator\")
set(KITSORA_MENU_DESTINATION \"${CMAKE_INSTALL_DATADIR}/applications\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/package/menuentry.cmake)
install(FILES ${menu}/${KITSORA_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${PROJECT_SOURCE_DIR}/icons/kitsora-simulator.svg DESTINATION ${icons}/scalable/apps)
file(GLOB drawn RELATIVE ${PROJECT_SOURCE_DIR}/icons ${PROJECT_SOURCE_DIR}/icons/kitsora-simulator-*.png)
foreach(png IN LISTS drawn)
  string(REGEX REPLACE "^kitsora-simulator-([0-9]+)\\.png$" "\\1" size ${png})
  install(FILES ${PROJECT_SOURCE_DIR}/icons/${png} DESTINATION ${icons}/${size}x${size}/apps
    RENAME kitsora-simulator.png)
endforeach()

# A static program carries musl (cmake/toolchains/linux.cmake), whose
# licence asks for its notice beside it: Debian's copyright file of the
# musl it was built with.
if(KITSORA_STATIC)
  install(FILES ${KITSORA_SYSROOT}/root/usr/share/doc/musl-dev/copyright
    DESTINATION ${KITSORA_INSTALL_DOCDIR} RENAME musl-copyright)
endif()
