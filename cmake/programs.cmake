# Every program that makes up the game, declared once each: the releases
# from the fullest down to the earliest, then the bootdisk's farewell
# screen. A line gives the program, its short name in capitals (at most 8
# letters: its file name on MS-DOS, and the word that PLAY.BAT takes on DOS
# and Windows), what it is, and the platforms of cmake/platforms.cmake it is
# built for besides Linux, which builds every program, each in capitals:
#
#   kitsora_program(PROGRAM NAME "WHAT IT IS" [WINDOWS] [DOS] [WEB])
#
# WINDOWS: a Windows console program, PROGRAM.exe; DOS: an MS-DOS program,
# NAME.COM; WEB: a WebAssembly module, PROGRAM.wasm. Two
# programs share a name only when no platform builds both: Pre-Alpha 3.2 is
# KITPA32 in DOS and on the web, and on Windows its Windows build.
#
# The lists that come of it:
#   KITSORA_PROGRAMS  every program, in this order, farewell last;
#   KITSORA_RELEASES  the same without farewell: the releases of the game;
# and for each PROGRAM, KITSORA_NAME_PROGRAM, KITSORA_WHAT_PROGRAM and
# KITSORA_PLATFORMS_PROGRAM (the platforms' names as the table of platforms
# has them, linux first). The build, the install rules, the manual page,
# the texts of the Windows and DOS zips with their PLAY.BAT, `make dosplay`
# and the tests' table of programs (tests/programs.cpp) take the programs
# from here; the web page's list (web/releases.json) and the manual page's
# list of releases are checked against it when the build is configured.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/platforms.cmake)
set(KITSORA_PROGRAMS)
# The words of the platforms that a program names, and those that build
# every program.
set(KITSORA_PLATFORM_WORDS)
set(KITSORA_EVERY_PROGRAM_PLATFORMS)
foreach(platform IN LISTS KITSORA_PLATFORMS)
  if(KITSORA_EVERY_${platform})
    list(APPEND KITSORA_EVERY_PROGRAM_PLATFORMS ${platform})
  else()
    string(TOUPPER ${platform} word)
    list(APPEND KITSORA_PLATFORM_WORDS ${word})
  endif()
endforeach()
function(kitsora_program program name what)
  cmake_parse_arguments(PARSE_ARGV 3 on "${KITSORA_PLATFORM_WORDS}" "" "")
  if(on_UNPARSED_ARGUMENTS)
    list(JOIN KITSORA_PLATFORM_WORDS ", " words)
    message(FATAL_ERROR "cmake/programs.cmake: ${program}: no platform is called "
      "${on_UNPARSED_ARGUMENTS} (${words} are)")
  endif()
  if(NOT name MATCHES "^[A-Z][A-Z0-9]?[A-Z0-9]?[A-Z0-9]?[A-Z0-9]?[A-Z0-9]?[A-Z0-9]?[A-Z0-9]?$")
    message(FATAL_ERROR "cmake/programs.cmake: ${program}: ${name} is no DOS name "
      "(at most 8 capital letters and digits, a letter first)")
  endif()
  if(program IN_LIST KITSORA_PROGRAMS)
    message(FATAL_ERROR "cmake/programs.cmake: ${program} is declared twice")
  endif()
  set(platforms ${KITSORA_EVERY_PROGRAM_PLATFORMS})
  foreach(word IN LISTS KITSORA_PLATFORM_WORDS)
    if(on_${word})
      string(TOLOWER ${word} platform)
      list(APPEND platforms ${platform})
      foreach(other IN LISTS KITSORA_PROGRAMS)
        if(KITSORA_NAME_${other} STREQUAL name AND platform IN_LIST KITSORA_PLATFORMS_${other})
          message(FATAL_ERROR "cmake/programs.cmake: ${program} and ${other} are both "
            "${name} on ${platform}")
        endif()
      endforeach()
    endif()
  endforeach()
  set(KITSORA_PROGRAMS ${KITSORA_PROGRAMS} ${program} PARENT_SCOPE)
  set(KITSORA_NAME_${program} ${name} PARENT_SCOPE)
  set(KITSORA_WHAT_${program} "${what}" PARENT_SCOPE)
  set(KITSORA_PLATFORMS_${program} ${platforms} PARENT_SCOPE)
endfunction()

kitsora_program(kitsora-simulator          KITSORA  "Beta 1.4.2"     WINDOWS DOS WEB)
kitsora_program(kitsora-simulator-b14      KITB14   "Beta 1.4"       WINDOWS DOS WEB)
kitsora_program(kitsora-simulator-b12      KITB12   "Beta 1.2"       WINDOWS DOS WEB)
kitsora_program(kitsora-simulator-b11      KITB11   "Beta 1.1"       WINDOWS DOS WEB)
kitsora_program(kitsora-simulator-pa32     KITPA32  "Pre-Alpha 3.2"          DOS WEB)
kitsora_program(kitsora-simulator-pa32-win KITPA32  "Pre-Alpha 3.2, its Windows build" WINDOWS)
kitsora_program(kitsora-simulator-pa31     KITPA31  "Pre-Alpha 3.1"  WINDOWS DOS WEB)
kitsora_program(kitsora-simulator-pa25     KITPA25  "Pre-Alpha 2.5"  WINDOWS DOS WEB)
kitsora_program(kitsora-simulator-pa21     KITPA21  "Pre-Alpha 2.1"  WINDOWS DOS WEB)
kitsora_program(farewell                   FAREWELL "the bootdisk's closing screen" WINDOWS DOS WEB)

set(KITSORA_RELEASES ${KITSORA_PROGRAMS})
list(REMOVE_ITEM KITSORA_RELEASES farewell)

# The programs of one platform of cmake/platforms.cmake, in order.
function(kitsora_programs_of platform variable)
  set(programs)
  foreach(program IN LISTS KITSORA_PROGRAMS)
    if(platform IN_LIST KITSORA_PLATFORMS_${program})
      list(APPEND programs ${program})
    endif()
  endforeach()
  set(${variable} ${programs} PARENT_SCOPE)
endfunction()

# The web page lists the releases in web/releases.json, each with its
# program, its DOS program and its name, and the farewell beside them: the
# DOS programs, names and order of this list, or the build stops.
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
    string(JSON name ERROR_VARIABLE failed GET "${json}" releases ${index} name)
    list(APPEND listed "${program}=${dos}=${name}")
  endforeach()
  string(JSON program ERROR_VARIABLE failed GET "${json}" farewell program)
  string(JSON dos ERROR_VARIABLE failed GET "${json}" farewell dos)
  list(APPEND listed "${program}=${dos}")
  kitsora_programs_of(dos programs)
  set(expected)
  foreach(program IN LISTS programs)
    set(entry "${program}=${KITSORA_NAME_${program}}.COM")
    if(program IN_LIST KITSORA_RELEASES)
      string(APPEND entry "=${KITSORA_WHAT_${program}}")
    endif()
    list(APPEND expected "${entry}")
  endforeach()
  if(NOT listed STREQUAL expected)
    list(JOIN listed "\n  " listed)
    list(JOIN expected "\n  " expected)
    message(FATAL_ERROR "${file} lists the programs (program=DOS program=name, the farewell last)\n"
      "  ${listed}\nwhere cmake/programs.cmake has\n  ${expected}")
  endif()
endfunction()
kitsora_check_release_list(${CMAKE_CURRENT_LIST_DIR}/../web/releases.json)
