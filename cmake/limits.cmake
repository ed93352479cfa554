# The programs a player gets stay small, as the DOS link keeps a .COM within
# 48 KB: after every link of a release build a Linux program is checked to
# be at most 64 KB and to need no shared library but the C library (a
# static one none, nor a loader), and a
# Windows program to be at most 128 KB and to need no DLL beyond those of
# Windows itself. A program over its limit is removed, so the build fails
# until it fits. Builds with sanitizers, the fuzzer's guard or coverage
# (which is a Debug build) are not what a player gets and are not checked;
# the web's modules have a measure of their own (the site's size report).
# The Debian package, programs, pages, notes and icons together, installs
# at most this many KB (its Installed-Size): its build checks it once CPack
# has packed it (package/packed.cmake), and the packaging tests check the
# package's field. Like the programs' limits it holds for what a player
# gets: a package built with sanitizers, the fuzzer's guard or for
# debugging is left unchecked.
set(KITSORA_PACKAGE_LIMIT_KB 640)
set(KITSORA_LINUX_LIMIT 65536)
set(KITSORA_WINDOWS_LIMIT 131072)

# Called by kitsora_program_options for each program, in the folder that
# makes it.
# A platform of cmake/platforms.cmake that has no limits here stops the
# build.
function(kitsora_size_limit program)
  if(KITSORA_SANITIZE OR KITSORA_FUZZ OR NOT CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
    return()
  endif()
  if(KITSORA_PLATFORM MATCHES "^(dos|web)$")
    # The DOS link has its own limit (console/dos/com.ld), the web its
    # size report.
    return()
  elseif(KITSORA_PLATFORM STREQUAL "windows")
    set(limit ${KITSORA_WINDOWS_LIMIT})
    # The C run-time and the kernel, which every Windows has.
    set(libraries "KERNEL32.dll;msvcrt.dll")
  elseif(KITSORA_PLATFORM STREQUAL "linux" AND KITSORA_STATIC)
    # None at all, and no loader: the kernel starts it as it is.
    set(limit ${KITSORA_LINUX_LIMIT})
    set(libraries "")
  elseif(KITSORA_PLATFORM STREQUAL "linux")
    set(limit ${KITSORA_LINUX_LIMIT})
    set(libraries "libc.so.6")
  else()
    message(FATAL_ERROR "cmake/limits.cmake has no limits for the programs of ${KITSORA_PLATFORM}")
  endif()
  add_custom_command(TARGET ${program} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DLIMIT=${limit}
      "-DLIBRARIES=${libraries}" -DOBJDUMP=${CMAKE_OBJDUMP}
      -P ${PROJECT_SOURCE_DIR}/cmake/scripts/checkprogram.cmake
    VERBATIM)
endfunction()
