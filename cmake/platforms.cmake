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

# The time every file of a download carries: the commit's, so that two
# builds of one commit give the same bytes. SOURCE_DATE_EPOCH, where set,
# says it; else the last commit; else, in an unpacked source tarball, the
# time git archive gave its files.
function(kitsora_source_date_epoch variable)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch $ENV{SOURCE_DATE_EPOCH})
  else()
    execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed OR NOT epoch)
      file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt epoch "%s" UTC)
    endif()
  endif()
  set(${variable} ${epoch} PARENT_SCOPE)
endfunction()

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
# file's name), and the list of names shows each program. The zip's
# entries are packed by cmake/scripts/zip.cmake in the same order, times and modes
# on every build.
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
  set(zip ${CMAKE_BINARY_DIR}/${KITSORA_ZIP_${kind}})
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

  kitsora_source_date_epoch(epoch)
  # Rewritten only when the time changes, so that the zip is packed again then.
  set(epochfile ${CMAKE_BINARY_DIR}/source-date-epoch)
  file(CONFIGURE OUTPUT ${epochfile} CONTENT "${epoch}\n")
  find_program(KITSORA_ZIP zip)
  set(stage ${CMAKE_BINARY_DIR}/package)
  set(files)
  set(staged)
  foreach(text ${texts})
    get_filename_component(name ${text} NAME)
    configure_file(${PROJECT_SOURCE_DIR}/platforms/${text} ${stage}/${name} @ONLY NEWLINE_STYLE CRLF)
    list(APPEND files ${name})
    list(APPEND staged ${stage}/${name})
  endforeach()
  set(copies)
  foreach(program ${programs})
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program}> ${stage})
    list(APPEND files $<TARGET_FILE_NAME:${program}>)
  endforeach()
  list(JOIN files "," files)
  add_custom_command(
    OUTPUT ${zip}
    ${copies}
    COMMAND ${CMAKE_COMMAND} -DZIP=${KITSORA_ZIP} -DOUTPUT=${zip} -DDIR=${stage}
      "-DFILES=${files}" -DEPOCHFILE=${epochfile} -P ${PROJECT_SOURCE_DIR}/cmake/scripts/zip.cmake
    DEPENDS ${programs} ${staged} ${epochfile} ${PROJECT_SOURCE_DIR}/cmake/scripts/zip.cmake
    COMMENT "Packing ${zip}")
  add_custom_target(platform ALL DEPENDS ${zip})
endfunction()
