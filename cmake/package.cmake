# The package of a build for one of Debian's architectures
# (cmake/toolchains/linux.cmake), of what `make install` puts in place,
# written to packages/ in the build tree: with musl, the machine's static
# tarball, named as cmake/machines.cmake names the machine; with Debian's
# C library, the architecture's Debian package. platforms/linux/build makes
# them, for make linux, make debs, make package and make release alike.
set(CPACK_PACKAGE_NAME kitsora-simulator)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Mossgrove)
set(CPACK_PACKAGE_CONTACT "${KITSORA_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${KITSORA_PAGE_URL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${KITSORA_SUMMARY}")
list(JOIN KITSORA_DESCRIPTION "\n.\n" CPACK_PACKAGE_DESCRIPTION)
include(${PROJECT_SOURCE_DIR}/cmake/machines.cmake)
if(KITSORA_STATIC)
  set(CPACK_GENERATOR TGZ)
else()
  set(CPACK_GENERATOR DEB)
endif()
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(processor ${CMAKE_SYSTEM_PROCESSOR})
if(KITSORA_STATIC)
  set(processor ${KITSORA_MACHINE_${KITSORA_LINUX_ARCH}})
endif()
string(TOLOWER "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CMAKE_SYSTEM_NAME}-${processor}"
       CPACK_PACKAGE_FILE_NAME)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs need, as Debian's own tool finds them by the
# symbols a program calls (package/cpack.cmake works out the one Depends
# line): it reads the architecture's C library, as Debian ships it, from the
# folder it was unpacked into.
find_program(KITSORA_SHLIBDEPS dpkg-shlibdeps)
set(CPACK_KITSORA_SHLIBDEPS "${KITSORA_SHLIBDEPS}")
if(KITSORA_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${KITSORA_LINUX_ARCH})
  set(CPACK_KITSORA_SHLIBDEPS env DEB_HOST_ARCH=${KITSORA_LINUX_ARCH} ${KITSORA_SHLIBDEPS}
    -S${KITSORA_SYSROOT}/root)
endif()
set(CPACK_KITSORA_PROGRAMS)
foreach(program IN LISTS KITSORA_PROGRAMS)
  list(APPEND CPACK_KITSORA_PROGRAMS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${program})
endforeach()
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/package/cpack.cmake)
# What one kind of package holds beyond what `make install` puts: the
# tarball, which no package manager installs, a README of how to play,
# install and read the manual pages; the Debian package the answer to a
# lintian check that cannot know what these programs call.
# A machine's static tarball says which machine it is for, the oldest
# processor it plays on where cmake/machines.cmake names one, how Termux
# gives the game its 80 columns, and which tarball each machine takes, by
# what `uname -m` says there. The README's lines are of at most 78 columns.
if(KITSORA_STATIC)
  set(machine ${KITSORA_MACHINE_${KITSORA_LINUX_ARCH}})
  set(KITSORA_TARBALL_TITLE "Kitsora Simulator ${PROJECT_VERSION} for Linux on ${machine}")
  set(processor)
  if(KITSORA_OLDEST_${KITSORA_LINUX_ARCH})
    set(processor " with the ${KITSORA_OLDEST_${KITSORA_LINUX_ARCH}} or a later processor")
  endif()
  kitsora_wrap(static "The programs are static, for ${machine} machines${processor}: they need \
nothing but a Linux kernel, whatever the distribution and its C library, Termux on Android \
included. In Termux, turn the phone on its side, or pinch the screen to make the font smaller, \
for 80 columns." 74)
  string(CONCAT KITSORA_TARBALL_NEEDS "\n\n${static}\n\n"
    "Which tarball\n-------------\n"
    "\"uname -m\" names the machine, and each machine has its tarball:\n")
  foreach(arch IN LISTS KITSORA_ARCHES)
    if(KITSORA_MACHINE_${arch})
      kitsora_pad(row "    ${KITSORA_MACHINE_${arch}}" 14)
      set(names ${KITSORA_UNAME_${arch}})
      list(POP_BACK names last)
      list(JOIN names ", " names)
      if(names)
        string(APPEND names " or ")
      endif()
      string(APPEND KITSORA_TARBALL_NEEDS "\n${row}${KITSORA_WHO_${arch}}\n"
        "              uname -m says ${names}${last}")
    endif()
  endforeach()
  string(LENGTH "${KITSORA_TARBALL_TITLE}" length)
  string(REPEAT "=" ${length} rule)
  string(APPEND KITSORA_TARBALL_TITLE "\n${rule}")
  configure_file(${PROJECT_SOURCE_DIR}/package/README.linux.in ${PROJECT_BINARY_DIR}/README.linux @ONLY)
  set(CPACK_KITSORA_TARBALL_README ${PROJECT_BINARY_DIR}/README.linux)
endif()
# Without a maintainer's address the changelog's closing line has none
# either: lintian's malformed-contact on the Maintainer field says so once.
set(KITSORA_ADDRESS_OVERRIDE)
if(NOT KITSORA_PACKAGE_CONTACT MATCHES "<[^>]+>")
  string(CONCAT KITSORA_ADDRESS_OVERRIDE
    "\n# No maintainer's address is set (KITSORA_PACKAGE_CONTACT): the changelog\n"
    "# signs with an empty one, as malformed-contact reports for Maintainer.\n"
    "kitsora-simulator: bogus-mail-host-in-debian-changelog *")
endif()
configure_file(${PROJECT_SOURCE_DIR}/package/lintian-overrides.in
  ${PROJECT_BINARY_DIR}/lintian-overrides @ONLY)
set(CPACK_KITSORA_LINTIAN_OVERRIDES ${PROJECT_BINARY_DIR}/lintian-overrides)
if(NOT KITSORA_SANITIZE AND NOT KITSORA_FUZZ AND CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
  set(CPACK_KITSORA_PACKAGE_LIMIT_KB ${KITSORA_PACKAGE_LIMIT_KB})
endif()
set(CPACK_KITSORA_OBJDUMP ${CMAKE_OBJDUMP})
set(CPACK_KITSORA_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/package/staging.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/package/packed.cmake)

include(CPack)
