# Every platform the game is built for, declared once each. A line gives
# the platform's name, the folder of its port of the console (console/PORT:
# its sources, every .cpp there, and its port.hpp, which console/port.hpp
# includes), and for a platform whose download is a zip, the zip's file and
# the texts it carries beside the programs (below platforms/):
#
#   kitsora_platform(NAME PORT FOLDER [EVERY] [ZIP FILE [TEXTS TEXT...]])
#
# EVERY: every program of cmake/programs.cmake is built for it; for the
# others a program names each platform it is built for, in capitals. The
# platform of a build is the one its toolchain file,
# cmake/toolchains/NAME.cmake, sets in KITSORA_PLATFORM; a build without a
# toolchain file is this machine's own, Linux. Make builds each platform's
# programs in build-NAME/ (build-linux-MACHINE/ and build-deb-ARCH/ for
# Linux's downloads, and build/ for this machine's own), and packs a zip
# there from what its build stages in build-NAME/package/
# (cmake/scripts/zip.cmake).
#
# The lists that come of it:
#   KITSORA_PLATFORMS  every platform, in this order;
#   KITSORA_ZIPS       the platforms that have a zip;
# and for each NAME, KITSORA_PORT_NAME, KITSORA_EVERY_NAME, KITSORA_ZIP_NAME
# (its file's name, empty without a zip), KITSORA_ZIP_FOLDER_NAME (the
# build tree it is packed in) and KITSORA_ZIP_TEXTS_NAME. This build's port
# is KITSORA_PORT. The console, the build's checks and limits,
# cmake/programs.cmake, the tests (the transcripts' runner plays each of
# these platforms) and, through `cmake -P cmake/scripts/list.cmake zips`,
# the Makefile and package/release take them from here; a platform that is
# not in the table stops the build.
include_guard(GLOBAL)
cmake_policy(VERSION 3.25)
if(PROJECT_VERSION)
  set(version ${PROJECT_VERSION})
else()
  # As a script, the version comes from where the project declares it.
  file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../CMakeLists.txt declared
    REGEX "^project\\(kitsora-simulator VERSION ")
  string(REGEX REPLACE ".* VERSION ([0-9.]+).*" "\\1" version "${declared}")
endif()
set(KITSORA_PLATFORMS)
set(KITSORA_ZIPS)
function(kitsora_platform name)
  cmake_parse_arguments(PARSE_ARGV 1 on "EVERY" "PORT;ZIP" "TEXTS")
  if(on_UNPARSED_ARGUMENTS OR NOT on_PORT)
    message(FATAL_ERROR "cmake/platforms.cmake: ${name}: a PORT, and then EVERY, ZIP and TEXTS, "
      "not ${on_UNPARSED_ARGUMENTS}")
  endif()
  if(name IN_LIST KITSORA_PLATFORMS)
    message(FATAL_ERROR "cmake/platforms.cmake: ${name} is declared twice")
  endif()
  if(on_TEXTS AND NOT on_ZIP)
    message(FATAL_ERROR "cmake/platforms.cmake: ${name}: TEXTS are a zip's")
  endif()
  set(KITSORA_PLATFORMS ${KITSORA_PLATFORMS} ${name} PARENT_SCOPE)
  if(on_ZIP)
    set(KITSORA_ZIPS ${KITSORA_ZIPS} ${name} PARENT_SCOPE)
  endif()
  set(KITSORA_PORT_${name} ${on_PORT} PARENT_SCOPE)
  set(KITSORA_EVERY_${name} ${on_EVERY} PARENT_SCOPE)
  set(KITSORA_ZIP_${name} "${on_ZIP}" PARENT_SCOPE)
  set(KITSORA_ZIP_FOLDER_${name} build-${name} PARENT_SCOPE)
  set(KITSORA_ZIP_TEXTS_${name} ${on_TEXTS} PARENT_SCOPE)
endfunction()

kitsora_platform(linux   PORT posix   EVERY)
kitsora_platform(windows PORT windows ZIP kitsora-simulator-${version}-windows-x86_64.zip
                 TEXTS windows/README.TXT windows/PLAY.BAT windows/NOTICES.TXT)
kitsora_platform(dos     PORT dos     ZIP kitsora-simulator-${version}-dos.zip
                 TEXTS dos/README.TXT dos/PLAY.BAT)
# The bootdisk: a floppy image that boots a PC into the first release and
# then farewell (cmake/bootdisk.cmake), made in the DOS build's tree.
set(KITSORA_BOOTDISK build-dos/kitsora-simulator-${version}-bootdisk.img)
# The web zip holds one folder, named as the zip is, less its .zip.
kitsora_platform(web     PORT web     ZIP kitsora-simulator-${version}-web.zip)

# The platform of this build, and its port.
if(CMAKE_SCRIPT_MODE_FILE)
  return()
endif()
if(NOT DEFINED KITSORA_PLATFORM)
  set(KITSORA_PLATFORM linux)
endif()
if(NOT KITSORA_PLATFORM IN_LIST KITSORA_PLATFORMS)
  list(JOIN KITSORA_PLATFORMS ", " names)
  message(FATAL_ERROR "cmake/platforms.cmake has no platform '${KITSORA_PLATFORM}' (${names})")
endif()
set(KITSORA_PORT ${KITSORA_PORT_${KITSORA_PLATFORM}})
include(${CMAKE_CURRENT_LIST_DIR}/programs.cmake)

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

# `text`'s words in lines of at most `width` columns (a longer word alone on
# its line), parted by a newline each.
function(kitsora_wrap variable text width)
  string(REGEX REPLACE "[ \n]+" ";" words "${text}")
  set(lines "")
  set(line "")
  foreach(word IN LISTS words)
    if("${line}" STREQUAL "")
      set(line "${word}")
    else()
      string(LENGTH "${line} ${word}" length)
      if(length GREATER width)
        string(APPEND lines "${line}\n")
        set(line "${word}")
      else()
        string(APPEND line " ${word}")
      endif()
    endif()
  endforeach()
  set(${variable} "${lines}${line}" PARENT_SCOPE)
endfunction()

# The platform's programs, named as the platform names them, each platform
# that has a zip listing them in programs.txt beside them, and for a zip
# with texts the zip's files: the programs and the texts beside them, with
# the line ends of that platform. The texts in platforms/ are filled in from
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
function(kitsora_platform_programs)
  if(NOT KITSORA_ZIP_${KITSORA_PLATFORM})
    return()
  endif()
  kitsora_programs_of(${KITSORA_PLATFORM} programs)
  set(listed)
  foreach(program IN LISTS programs)
    if(NOT TARGET ${program})
      message(FATAL_ERROR "cmake/programs.cmake builds ${program} for ${KITSORA_PLATFORM}, "
        "and there is no such program")
    endif()
    if(KITSORA_PLATFORM STREQUAL "dos")
      set_target_properties(${program} PROPERTIES OUTPUT_NAME ${KITSORA_NAME_${program}} SUFFIX .COM)
    endif()
    list(APPEND listed "${program} $<TARGET_FILE_NAME:${program}>")
  endforeach()
  # Which file is which program, for the tests and `make dosplay`.
  list(JOIN listed "\n" lines)
  file(GENERATE OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/programs.txt CONTENT "${lines}\n")
  set(texts ${KITSORA_ZIP_TEXTS_${KITSORA_PLATFORM}})
  if(NOT texts)
    # The web zip's site takes the modules as they are (make webzip); the
    # tests, which they are.
    add_custom_target(platform ALL DEPENDS ${programs})
    return()
  endif()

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
    if(KITSORA_PLATFORM STREQUAL "dos")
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
      if(KITSORA_PLATFORM STREQUAL "windows")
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
    COMMENT "Staging the files of ${KITSORA_ZIP_${KITSORA_PLATFORM}} in ${stage}"
    VERBATIM)
endfunction()
