# Every program that makes up the game: each release, from the fullest down
# to the earliest, and the bootdisk's farewell screen, each with its name as
# an MS-DOS program (at most 8 letters; - where it has no DOS build). The
# install rules, the tests, the Windows and DOS builds, `make dosplay` and
# the web page's list (web/releases.json, checked against this at
# configure time) all take the programs from here.
set(KITSORA_PROGRAM_NAMES
    kitsora-simulator=KITSORA
    kitsora-simulator-b14=KITB14
    kitsora-simulator-b12=KITB12
    kitsora-simulator-b11=KITB11
    kitsora-simulator-pa32=KITPA32
    kitsora-simulator-pa32-win=-
    kitsora-simulator-pa31=KITPA31
    kitsora-simulator-pa25=KITPA25
    kitsora-simulator-pa21=KITPA21
    farewell=FAREWELL)

set(KITSORA_ALL_PROGRAMS)
foreach(entry IN LISTS KITSORA_PROGRAM_NAMES)
  string(REPLACE "=" ";" entry "${entry}")
  list(GET entry 0 program)
  list(GET entry 1 dosname)
  list(APPEND KITSORA_ALL_PROGRAMS ${program})
  if(NOT dosname STREQUAL "-")
    set(KITSORA_DOS_NAME_${program} ${dosname})
  endif()
endforeach()
set(KITSORA_ALL_GAMES ${KITSORA_ALL_PROGRAMS})
list(REMOVE_ITEM KITSORA_ALL_GAMES farewell)

# The web page lists the releases in web/releases.json, each with its
# program and its DOS program, and the farewell beside them: the same
# programs, names and order as here, or the build stops.
function(kitsora_check_release_list file)
  file(READ ${file} json)
  string(JSON count ERROR_VARIABLE failed LENGTH "${json}" releases)
  if(failed)
    message(FATAL_ERROR "${file}: ${failed}")
  endif()
  set(listed)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON program ERROR_VARIABLE failed GET "${json}" releases ${index} program)
    string(JSON dos ERROR_VARIABLE failed GET "${json}" releases ${index} dos)
    list(APPEND listed "${program}=${dos}")
  endforeach()
  string(JSON program ERROR_VARIABLE failed GET "${json}" farewell program)
  string(JSON dos ERROR_VARIABLE failed GET "${json}" farewell dos)
  list(APPEND listed "${program}=${dos}")
  # The web page plays the DOS programs: every one of them, in order.
  set(expected)
  foreach(program IN LISTS KITSORA_ALL_PROGRAMS)
    if(DEFINED KITSORA_DOS_NAME_${program})
      list(APPEND expected "${program}=${KITSORA_DOS_NAME_${program}}.COM")
    endif()
  endforeach()
  if(NOT listed STREQUAL expected)
    list(JOIN listed " " listed)
    list(JOIN expected " " expected)
    message(FATAL_ERROR "${file} lists the programs (program=DOS name, the farewell last)\n"
      "  ${listed}\nwhere cmake/programs.cmake has\n  ${expected}")
  endif()
endfunction()
kitsora_check_release_list(${CMAKE_CURRENT_LIST_DIR}/../web/releases.json)
