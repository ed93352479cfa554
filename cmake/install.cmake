# Installs the programs where terminal games go, games/ under the prefix,
# with their manual pages in section 6 and the copyright notice.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/programs.cmake)

set(KITSORA_INSTALL_GAMESDIR games)
set(KITSORA_INSTALL_MAN6DIR ${CMAKE_INSTALL_MANDIR}/man6)

# A release still being written is left out until its program exists.
set(KITSORA_GAMES)
foreach(program IN LISTS KITSORA_ALL_GAMES)
  if(TARGET ${program})
    list(APPEND KITSORA_GAMES ${program})
  else()
    message(STATUS "${program} is not built yet and is left out of the install")
  endif()
endforeach()
set(KITSORA_PROGRAMS ${KITSORA_GAMES} farewell)
install(TARGETS ${KITSORA_PROGRAMS} RUNTIME DESTINATION ${KITSORA_INSTALL_GAMESDIR})

# One page tells of every release; each release's name links to it. The
# pages go out compressed, as man pages do on Debian. Manual pages are for
# systems that read them; a Windows or DOS build leaves them out.
if(UNIX)
  set(mandir ${PROJECT_BINARY_DIR}/man)
  configure_file(${PROJECT_SOURCE_DIR}/man/kitsora-simulator.6.in ${mandir}/kitsora-simulator.6 @ONLY)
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
  foreach(program IN LISTS KITSORA_GAMES)
    if(NOT program STREQUAL "kitsora-simulator")
      file(CREATE_LINK kitsora-simulator.6.gz ${mandir}/${program}.6.gz SYMBOLIC)
      list(APPEND pages ${mandir}/${program}.6.gz)
    endif()
  endforeach()
  install(FILES ${pages} DESTINATION ${KITSORA_INSTALL_MAN6DIR})
endif()

configure_file(${PROJECT_SOURCE_DIR}/package/copyright ${PROJECT_BINARY_DIR}/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
