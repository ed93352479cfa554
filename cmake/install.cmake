# Installs the programs where terminal games go, games/ under the prefix,
# with their manual pages in section 6 and the copyright notice.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/programs.cmake)

set(KITSORA_INSTALL_GAMESDIR games)
set(KITSORA_INSTALL_MAN6DIR ${CMAKE_INSTALL_MANDIR}/man6)

install(TARGETS ${KITSORA_PROGRAMS} RUNTIME DESTINATION ${KITSORA_INSTALL_GAMESDIR})

# One page tells of every release; each release's name links to it. The
# pages go out compressed, as man pages do on Debian. Manual pages are for
# systems that read them; a Windows or DOS build leaves them out.
if(UNIX)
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

configure_file(${PROJECT_SOURCE_DIR}/package/copyright ${PROJECT_BINARY_DIR}/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
