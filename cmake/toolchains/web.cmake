# The programs as WebAssembly modules for a web page and for Node, built with
# Emscripten (Debian's emscripten package) on its own CMake platform file.
# Each program is PROGRAM.js, its loader, beside PROGRAM.wasm; the console's
# web port adds what its reads and its end need (console/CMakeLists.txt).
find_program(KITSORA_EMCC emcc REQUIRED)
get_filename_component(emcc "${KITSORA_EMCC}" REALPATH)
get_filename_component(EMSCRIPTEN_ROOT_PATH "${emcc}" DIRECTORY)
include(${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake)
set(KITSORA_PLATFORM web)

# Emscripten's linker minifies the loader with acorn, which Debian installs
# for the system's node (node-acorn) where that node finds it only through
# NODE_PATH.
set(nodepath /usr/share/nodejs)
if(DEFINED ENV{NODE_PATH} AND NOT "$ENV{NODE_PATH}" STREQUAL "")
  string(APPEND nodepath ":$ENV{NODE_PATH}")
endif()
# It runs the node that make gives (KITSORA_NODE, the Makefile's NODE), the
# one the tests and the page's build run too, in place of the one its
# settings name (EM_NODE_JS).
set(launch ${CMAKE_COMMAND} -E env NODE_PATH=${nodepath})
if(KITSORA_NODE)
  list(APPEND launch EM_NODE_JS=${KITSORA_NODE})
endif()
set(CMAKE_CXX_COMPILER_LAUNCHER ${launch})
set(CMAKE_CXX_LINKER_LAUNCHER ${launch})

# The smallest code: -Oz in place of the -Os that CMake would give.
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG" CACHE STRING "Flags of the smallest build")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL "-Oz" CACHE STRING "Link flags of the smallest build")
# A module that the page loads with a <script> tag and Node with require(),
# either way a factory named KitsoraProgram that takes from its host only
# the module's bytes or where they are (wasmBinary, locateFile), besides
# the console's own calls; no file system, no C library streams, no eval:
# the console talks to its host alone. The game takes no heap, but the
# waits of a read take a little (emmalloc, the smallest allocator). The
# stack holds the console's buffers; the DOS build fits all in 64 KB.
string(JOIN " " CMAKE_EXE_LINKER_FLAGS_INIT
  -sMODULARIZE=1 -sEXPORT_NAME=KitsoraProgram -sENVIRONMENT=web,node
  "-sINCOMING_MODULE_JS_API=[wasmBinary,locateFile,noInitialRun,onRuntimeInitialized]"
  -sFILESYSTEM=0 -sMALLOC=emmalloc -sSUPPORT_ERRNO=0 -sDYNAMIC_EXECUTION=0
  -sTOTAL_STACK=262144 -sINITIAL_MEMORY=1048576)
