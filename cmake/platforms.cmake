# The programs as Windows, DOS and the web get them. Each program is given
# its platforms with one line at the end of the top-level CMakeLists.txt:
#
#   kitsora_platforms(TARGET [WINDOWS] [DOS] [WEB])
#
# WINDOWS: a Windows console program, TARGET.exe; DOS: a DOS program,
# named in cmake/programs.cmake; WEB: a WebAssembly module, TARGET.js and
# TARGET.wasm. Programs that do not exist (yet) are passed over. `make
# windows`, `make dos` and `make web` build the target `platform` of their
# build trees: the listed programs, and for Windows and DOS their zip.
include(${CMAKE_CURRENT_LIST_DIR}/programs.cmake)

function(kitsora_platforms target)
  cmake_parse_arguments(PARSE_ARGV 1 on "WINDOWS;DOS;WEB" "" "")
  if(NOT TARGET ${target})
    return()
  endif()
  if(WIN32 AND on_WINDOWS)
    set_property(GLOBAL APPEND PROPERTY kitsora_platform_programs ${target})
  endif()
  if(KITSORA_DOS AND on_DOS)
    set(name ${KITSORA_DOS_NAME_${target}})
    if(NOT name)
      message(FATAL_ERROR "${target} has no DOS name in cmake/programs.cmake")
    endif()
    string(LENGTH "${name}" length)
    if(length GREATER 8)
      message(FATAL_ERROR "${name}: a DOS name has at most 8 letters")
    endif()
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} SUFFIX .COM)
    set_property(GLOBAL APPEND PROPERTY kitsora_platform_programs ${target})
    set_property(GLOBAL APPEND PROPERTY kitsora_dos_names "${target} ${name}.COM")
  endif()
  if(EMSCRIPTEN AND on_WEB)
    set_property(GLOBAL APPEND PROPERTY kitsora_platform_programs ${target})
    set_property(GLOBAL APPEND PROPERTY kitsora_web_names "${target} ${target}.js")
  endif()
endfunction()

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

# The zip of a platform: its programs and the texts beside them, with the
# line ends of that platform. Its entries are packed by cmake/zip.cmake in
# the same order, times and modes on every build.
function(kitsora_platform_package)
  get_property(programs GLOBAL PROPERTY kitsora_platform_programs)
  if(NOT programs)
    return()
  endif()
  if(EMSCRIPTEN)
    # The site takes the modules as they are; the tests, which they are.
    get_property(names GLOBAL PROPERTY kitsora_web_names)
    list(JOIN names "\n" lines)
    file(GENERATE OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/programs.txt CONTENT "${lines}\n")
    add_custom_target(platform ALL DEPENDS ${programs})
    return()
  endif()
  if(WIN32)
    set(zip ${CMAKE_BINARY_DIR}/kitsora-simulator-${PROJECT_VERSION}-windows-x86_64.zip)
    set(texts windows/README.TXT windows/PLAY.BAT)
  else()
    set(zip ${CMAKE_BINARY_DIR}/kitsora-simulator-${PROJECT_VERSION}-dos.zip)
    set(texts dos/README.TXT dos/PLAY.BAT)
  endif()
  if(KITSORA_DOS)
    # Which .COM is which, for the tests and `make dosplay`.
    get_property(names GLOBAL PROPERTY kitsora_dos_names)
    list(JOIN names "\n" lines)
    file(GENERATE OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/programs.txt CONTENT "${lines}\n")
  endif()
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
      "-DFILES=${files}" -DEPOCHFILE=${epochfile} -P ${PROJECT_SOURCE_DIR}/cmake/zip.cmake
    DEPENDS ${programs} ${staged} ${epochfile} ${PROJECT_SOURCE_DIR}/cmake/zip.cmake
    COMMENT "Packing ${zip}")
  add_custom_target(platform ALL DEPENDS ${zip})
endfunction()
