# Linux programs for one of Debian's architectures (cmake/machines.cmake),
# built with Debian's cross compiler for it, g++-TRIPLET:
#
#   -DKITSORA_ARCH=ARCH -DKITSORA_LIBC=musl -DKITSORA_SYSROOT=FOLDER
#       static programs with musl linked in, for the machine's tarball;
#   -DKITSORA_ARCH=ARCH -DKITSORA_LIBC=glibc -DKITSORA_SYSROOT=FOLDER
#       programs linked against the C library of the oldest Debian release
#       of platforms/linux/debian-releases, for its package, which then
#       installs on that release and every later one.
#
# FOLDER holds that architecture's C library as platforms/linux/sysroot
# unpacks it. The programs take their headers, start files and C library
# from there (for musl, the file of settings for gcc's driver that musl
# ships says where), and from the compiler only libstdc++'s headers (the
# game calls nothing of the C++ library that is not inline) and libgcc.
include(${CMAKE_CURRENT_LIST_DIR}/../machines.cmake)
if(NOT KITSORA_ARCH IN_LIST KITSORA_ARCHES)
  message(FATAL_ERROR "cmake/toolchains/linux.cmake: no architecture ${KITSORA_ARCH} in "
    "cmake/machines.cmake (${KITSORA_ARCHES})")
endif()
if(NOT KITSORA_LIBC MATCHES "^(musl|glibc)$")
  message(FATAL_ERROR "cmake/toolchains/linux.cmake: KITSORA_LIBC is musl or glibc, "
    "not '${KITSORA_LIBC}'")
endif()
# try_compile's projects read this file too, and need the same settings.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KITSORA_ARCH KITSORA_LIBC KITSORA_SYSROOT)

set(triplet ${KITSORA_TRIPLET_${KITSORA_ARCH}})
set(CMAKE_SYSTEM_NAME Linux)
set(KITSORA_PLATFORM linux)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR ${triplet})
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(KITSORA_LINUX_ARCH ${KITSORA_ARCH})
set(KITSORA_LINUX_LIBC ${KITSORA_LIBC})
set(flags)
# The compiler's own headers, the C++ library's and gcc's, come first, then
# the C library's of the folder (and none of the cross compiler's own C
# library, which is newer), so that <cstdlib> finds the C library's
# <stdlib.h> after it.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -xc++ -E -v /dev/null
  OUTPUT_QUIET ERROR_VARIABLE said RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake/toolchains/linux.cmake: ${CMAKE_CXX_COMPILER} does not run "
    "(Debian package g++-${triplet}): ${said}")
endif()
string(REGEX MATCHALL "\n [^\n]*/c\\+\\+/[^\n]*" cxxheaders "${said}")
list(TRANSFORM cxxheaders STRIP)
list(FILTER cxxheaders EXCLUDE REGEX "backward$")
list(TRANSFORM cxxheaders PREPEND "-isystem ")
list(JOIN cxxheaders " " cxxheaders)
if(KITSORA_LIBC STREQUAL "musl")
  set(KITSORA_STATIC ON)
  # The machine's own flags are the tarball's: the Debian package is built
  # for the processors that Debian's C library of the architecture needs.
  set(flags "${KITSORA_FLAGS_${KITSORA_ARCH}}")
  set(driver ${KITSORA_SYSROOT}/musl-gcc.specs)
  if(NOT EXISTS ${driver})
    message(FATAL_ERROR "cmake/toolchains/linux.cmake: no ${driver}: platforms/linux/build "
      "unpacks musl-dev there")
  endif()
  # musl's settings for the driver leave out the compiler's own headers,
  # and name musl's. libstdc++'s headers ask glibc's version of
  # __GLIBC_PREREQ, which musl has not.
  string(APPEND flags " -specs=${driver} ${cxxheaders} -include "
    "${CMAKE_CURRENT_LIST_DIR}/../../platforms/linux/glibc-prereq.h")
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
else()
  # The C library's headers, start files and libraries are the folder's:
  # the driver's -B finds the start files there before its own, and the
  # linker looks in the folder first for the libraries, and reads the paths
  # of libc.so's script in it (--sysroot).
  set(root ${KITSORA_SYSROOT}/root)
  file(GLOB start ${root}/usr/lib/*/crt1.o)
  if(NOT start)
    message(FATAL_ERROR "cmake/toolchains/linux.cmake: no libc6-dev in ${root}: "
      "platforms/linux/build unpacks it there")
  endif()
  get_filename_component(libraries ${start} DIRECTORY)
  get_filename_component(multiarch ${libraries} NAME)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include
    OUTPUT_VARIABLE gccheaders OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(APPEND flags " --sysroot=${root} -nostdinc ${cxxheaders} -isystem ${gccheaders}"
    " -isystem ${root}/usr/include/${multiarch} -isystem ${root}/usr/include")
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-B${libraries}/ -L${libraries} -L${root}/lib/${multiarch}")
endif()
set(CMAKE_CXX_FLAGS_INIT "${flags}")
