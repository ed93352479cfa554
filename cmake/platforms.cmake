# The programs as Windows, DOS and the web get them: each platform builds
# those that cmake/programs.cmake gives it, a program that does not exist
# stopping the build. `make windows`, `make dos` and `make web` build the
# target `platform` of their build trees: the platform's programs, and for
# Windows and DOS their zip.
include(${CMAKE_CURRENT_LIST_DIR}/programs.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/zips.cmake)

# The platform of this build tree: WINDOWS, DOS, WEB, or none for Linux.
if(WIN32)
  set(KITSORA_PLATFORM WINDOWS)
elseif(KITSORA_DOS)
  set(KITSORA_PLATFORM DOS)
elseif(EMSCRIPTEN)
  set(KITSORA_PLATFORM WEB)
else()
  set(KITSORA_PLATFORM)
endif()

# `text` with blanks after it up to `width` columns, at least one.
function(kitsora_pad variable text width)
  string(LENGTH "${text}" length)
  math(EXPR blanks "${width} - ${length}")
  if(blanks LESS 1)
    set(blanks 1)
  endif()
  string(REPEAT " " ${blanks} pad)
  set(${variable} "${text}${pad}" PARENT_SCOPE)
endfunction()

# The platform's programs, named as the platform names them, and for Windows
# and DOS the zip: the programs and the texts beside them, with the line
# ends of that platform. The texts in platforms/ are filled in from
# cmake/programs.cmake: README.TXT's table of programs, and PLAY.BAT, which
# plays the release named by its one word (the first release when none is
# given) and then farewell, or says which names there are. Batch files run
# in MS-DOS's COMMAND.COM as in Windows' cmd: IF "%1"=="NAME" GOTO, which
# compares letter case as typed, so each name is taken in capitals and in
# small letters. On Windows a release is also named by its program, the
# .exe beside PLAY.BAT, with .exe or without (as the prompt completes a
# file's name), and the list of names shows each program. The zip is
# packed from what the target `platform` stages by cmake/scripts/zip.cmake,
# in the same order, times and modes on every build.
function(kitsora_platform)
  if(NOT KITSORA_PLATFORM)
    return()
  endif()
  kitsora_programs_of(${KITSORA_PLATFORM} programs)
  set(listed)
  foreach(program IN LISTS programs)
    if(NOT TARGET ${program})
      message(FATAL_ERROR "cmake/programs.cmake builds ${program} for ${KITSORA_PLATFORM}, "
        "and there is no such program")
    endif()
    if(KITSORA_PLATFORM STREQUAL "DOS")
      set_target_properties(${program} PROPERTIES OUTPUT_NAME ${KITSORA_NAME_${program}} SUFFIX .COM)
      list(APPEND listed "${program} ${KITSORA_NAME_${program}}.COM")
    elseif(KITSORA_PLATFORM STREQUAL "WEB")
      list(APPEND listed "${program} ${program}.js")
    endif()
  endforeach()
  if(listed)
    # Which file is which program, for the tests and `make dosplay`.
    list(JOIN listed "\n" lines)
    file(GENERATE OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/programs.txt CONTENT "${lines}\n")
  endif()
  if(KITSORA_PLATFORM STREQUAL "WEB")
    # The site takes the modules as they are; the tests, which they are.
    add_custom_target(platform ALL DEPENDS ${programs})
    return()
  endif()

  string(TOLOWER ${KITSORA_PLATFORM} kind)
  set(texts ${KITSORA_ZIP_TEXTS_${kind}})
  # The lines filled in end in CR LF as the texts' own lines do:
  # configure_file's NEWLINE_STYLE ends the template's lines, not the lines
  # a value brings into one, and cmd can miss a GOTO's label in a batch
  # file whose lines end in LF alone.
  set(crlf "\r\n")
  set(KITSORA_PROGRAM_TABLE)
  set(KITSORA_PLAY_CHOICES)
  set(KITSORA_PLAY_LIST)
  set(KITSORA_PLAY_RUNS)
  set(KITSORA_PLAY_FIRST)
  foreach(program IN LISTS programs)
    set(name ${KITSORA_NAME_${program}})
    set(what "${KITSORA_WHAT_${program}}")
    if(KITSORA_PLATFORM STREQUAL "DOS")
      set(file ${name}.COM)
      set(command ${name})
      kitsora_pad(row "${file}" 14)
    else()
      set(file ${program}.exe)
      set(command ${program})
      set(shown ${name})
      if(NOT program IN_LIST KITSORA_RELEASES)
        set(shown "")
      endif()
      kitsora_pad(row "${file}" 32)
      kitsora_pad(shown "${shown}" 9)
      string(APPEND row "${shown}")
    endif()
    string(APPEND KITSORA_PROGRAM_TABLE "  ${row}${what}${crlf}")
    if(program IN_LIST KITSORA_RELEASES)
      string(TOLOWER ${name} lower)
      if(NOT KITSORA_PLAY_FIRST)
        set(KITSORA_PLAY_FIRST "${what} (${name})")
        string(APPEND KITSORA_PLAY_CHOICES "IF \"%1\"==\"\" GOTO ${name}${crlf}")
      endif()
      string(APPEND KITSORA_PLAY_CHOICES
        "IF \"%1\"==\"${name}\" GOTO ${name}${crlf}IF \"%1\"==\"${lower}\" GOTO ${name}${crlf}")
      kitsora_pad(shown ${name} 9)
      if(KITSORA_PLATFORM STREQUAL "WINDOWS")
        string(APPEND KITSORA_PLAY_CHOICES
          "IF \"%1\"==\"${program}\" GOTO ${name}${crlf}IF \"%1\"==\"${file}\" GOTO ${name}${crlf}")
        kitsora_pad(column ${program} 28)
        string(APPEND shown "${column}")
      endif()
      string(APPEND KITSORA_PLAY_LIST "ECHO   ${shown}${what}${crlf}")
      string(APPEND KITSORA_PLAY_RUNS ":${name}${crlf}${command}${crlf}GOTO ${KITSORA_NAME_farewell}${crlf}")
    else()
      set(KITSORA_FAREWELL_FILE ${file})
      string(APPEND KITSORA_PLAY_RUNS ":${name}${crlf}${command}${crlf}")
    endif()
  endforeach()
  foreach(text KITSORA_PROGRAM_TABLE KITSORA_PLAY_CHOICES KITSORA_PLAY_LIST KITSORA_PLAY_RUNS)
    string(REGEX REPLACE "\r\n$" "" ${text} "${${text}}")
  endforeach()

  # The zip's files, staged afresh for cmake/scripts/zip.cmake in package/
  # of the build tree (make windows and make dos pack them): the texts,
  # filled in now, and the programs once they are built.
  set(stage ${CMAKE_BINARY_DIR}/package)
  set(copies)
  foreach(text ${texts})
    get_filename_component(name ${text} NAME)
    configure_file(${PROJECT_SOURCE_DIR}/platforms/${text} ${CMAKE_BINARY_DIR}/texts/${name} @ONLY
      NEWLINE_STYLE CRLF)
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/texts/${name} ${stage})
  endforeach()
  foreach(program ${programs})
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program}> ${stage})
  endforeach()
  add_custom_target(platform ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
    ${copies}
    DEPENDS ${programs}
    COMMENT "Staging the files of ${KITSORA_ZIP_${kind}} in ${stage}"
    VERBATIM)
endfunction()
