# Installs the programs where terminal games go, games/ under the prefix,
# with their manual pages in section 6 and the copyright notice.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/programs.cmake)

set(KITSORA_INSTALL_GAMESDIR games)
set(KITSORA_INSTALL_MAN6DIR ${CMAKE_INSTALL_MANDIR}/man6)

# A release still being written is left out until its program exists.
set(KITSORA_GAMES_BUILT)
foreach(program IN LISTS KITSORA_GAMES)
  if(TARGET ${program})
    list(APPEND KITSORA_GAMES_BUILT ${program})
  else()
    message(STATUS "${program} is not built yet and is left out of the install")
  endif()
endforeach()
set(KITSORA_PROGRAMS_BUILT ${KITSORA_GAMES_BUILT} farewell)
install(TARGETS ${KITSORA_PROGRAMS_BUILT} RUNTIME DESTINATION ${KITSORA_INSTALL_GAMESDIR})

# One page tells of every release; each release's name links to it. The
# pages go out compressed, as man pages do on Debian.
set(mandir ${PROJECT_BINARY_DIR}/man)
configure_file(${PROJECT_SOURCE_DIR}/man/kitsora-simulator.6.in ${mandir}/kitsora-simulator.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/man/farewell.6 ${mandir}/farewell.6 COPYONLY)
find_program(KITSORA_GZIP gzip)
if(KITSORA_GZIP)
  set(KITSORA_MAN_SUFFIX .gz)
else()
  set(KITSORA_MAN_SUFFIX "")
endif()
set(pages)
foreach(page kitsora-simulator.6 farewell.6)
  if(KITSORA_GZIP)
    add_custom_command(OUTPUT ${mandir}/${page}.gz
      COMMAND ${KITSORA_GZIP} -9 -n -k -f ${mandir}/${page}
      DEPENDS ${mandir}/${page}
      COMMENT "Compressing the manual page ${page}")
  endif()
  list(APPEND pages ${mandir}/${page}${KITSORA_MAN_SUFFIX})
endforeach()
add_custom_target(manpages ALL DEPENDS ${pages})
foreach(program IN LISTS KITSORA_GAMES_BUILT)
  if(NOT program STREQUAL "kitsora-simulator")
    file(CREATE_LINK kitsora-simulator.6${KITSORA_MAN_SUFFIX}
      ${mandir}/${program}.6${KITSORA_MAN_SUFFIX} SYMBOLIC)
    list(APPEND pages ${mandir}/${program}.6${KITSORA_MAN_SUFFIX})
  endif()
endforeach()
install(FILES ${pages} DESTINATION ${KITSORA_INSTALL_MAN6DIR})

configure_file(${PROJECT_SOURCE_DIR}/package/copyright ${PROJECT_BINARY_DIR}/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
