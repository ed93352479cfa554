# The programs as Windows, DOS and the web get them. Each program is named
# once, in the list at the end of the top-level CMakeLists.txt:
#
#   kitsora_windows(TARGET)          a Windows console program, TARGET.exe
#   kitsora_dos(TARGET NAME)         a DOS program NAME.COM (NAME: at most 8 letters)
#   kitsora_web(TARGET)              a WebAssembly module, TARGET.js and TARGET.wasm
#
# Programs that do not exist (yet) are passed over. `make windows`, `make
# dos` and `make web` build the target `platform` of their build trees: the
# listed programs, and for Windows and DOS their zip.

function(kitsora_windows target)
  if(WIN32 AND TARGET ${target})
    set_property(GLOBAL APPEND PROPERTY kitsora_platform_programs ${target})
  endif()
endfunction()

function(kitsora_dos target name)
  if(KITSORA_DOS AND TARGET ${target})
    string(LENGTH "${name}" length)
    if(length GREATER 8)
      message(FATAL_ERROR "${name}: a DOS name has at most 8 letters")
    endif()
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} SUFFIX .COM)
    set_property(GLOBAL APPEND PROPERTY kitsora_platform_programs ${target})
    set_property(GLOBAL APPEND PROPERTY kitsora_dos_names "${target} ${name}.COM")
  endif()
endfunction()

function(kitsora_web target)
  if(EMSCRIPTEN AND TARGET ${target})
    set_property(GLOBAL APPEND PROPERTY kitsora_platform_programs ${target})
    set_property(GLOBAL APPEND PROPERTY kitsora_web_names "${target} ${target}.js")
  endif()
endfunction()

# The zip of a platform: its programs and the texts beside them, with the
# line ends of that platform.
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
    set(zip ${CMAKE_BINARY_DIR}/kitsora-simulator-pa32-win.zip)
    set(texts windows/HOWTOPLAY.TXT)
  else()
    set(zip ${CMAKE_BINARY_DIR}/kitsora-dos.zip)
    set(texts dos/README.TXT dos/PLAY.BAT)
  endif()
  if(KITSORA_DOS)
    # Which .COM is which, for the tests.
    get_property(names GLOBAL PROPERTY kitsora_dos_names)
    list(JOIN names "\n" lines)
    file(GENERATE OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/programs.txt CONTENT "${lines}\n")
  endif()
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
  add_custom_command(
    OUTPUT ${zip}
    ${copies}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${files}
    WORKING_DIRECTORY ${stage}
    DEPENDS ${programs} ${staged}
    COMMENT "Packing ${zip}")
  add_custom_target(platform ALL DEPENDS ${zip})
endfunction()
