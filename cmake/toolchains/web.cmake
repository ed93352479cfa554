# The programs as WebAssembly modules for a web page and for Node, built with
# Emscripten (Debian's emscripten package) on its own CMake platform file.
# Each program is PROGRAM.wasm, the module alone, which web/lib/program.mjs
# runs; the console's web port adds what its reads need (console/CMakeLists.txt).
find_program(KITSORA_EMCC emcc REQUIRED)
get_filename_component(emcc "${KITSORA_EMCC}" REALPATH)
get_filename_component(EMSCRIPTEN_ROOT_PATH "${emcc}" DIRECTORY)
include(${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake)
set(KITSORA_PLATFORM web)

# Emscripten's linker runs node (its JavaScript compiler, which goes over
# the module's imports even where it writes no loader): the node that make
# gives (KITSORA_NODE, the Makefile's NODE), the one the tests and the
# page's build run too, in place of the one its settings name (EM_NODE_JS).
if(KITSORA_NODE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env EM_NODE_JS=${KITSORA_NODE})
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env EM_NODE_JS=${KITSORA_NODE})
endif()

# The smallest code: -Oz in place of the -Os that CMake would give.
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG" CACHE STRING "Flags of the smallest build")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL "-Oz" CACHE STRING "Link flags of the smallest build")
# The module alone, with no loader of Emscripten's: a program named .wasm
# is Emscripten's standalone module, which the page, node's
# web/tools/run.mjs and the site's build run with web/lib/program.mjs. It
# exports its main and what calls it (--no-entry: no _start that runs main
# and exits, but _initialize, its constructors), and imports only the
# console's own calls; no C library streams: the console talks to its host
# alone. The game takes no heap, but the waits of a read take a little
# (emmalloc, the smallest allocator). The stack holds the console's
# buffers; the DOS build fits all in 64 KB.
set(CMAKE_EXECUTABLE_SUFFIX_CXX .wasm)
string(JOIN " " CMAKE_EXE_LINKER_FLAGS_INIT
  --no-entry -sEXPORTED_FUNCTIONS=[_main] -sMALLOC=emmalloc -sSUPPORT_ERRNO=0
  -sTOTAL_STACK=262144 -sINITIAL_MEMORY=1048576)
