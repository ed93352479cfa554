# `make package`: a Debian package and a binary tarball of what `make
# install` puts in place, written to packages/ in the build tree.
set(CPACK_PACKAGE_NAME kitsora-simulator)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Mossgrove)
set(CPACK_PACKAGE_CONTACT "${KITSORA_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${KITSORA_PAGE_URL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${KITSORA_SUMMARY}")
list(JOIN KITSORA_DESCRIPTION "\n.\n" CPACK_PACKAGE_DESCRIPTION)
# A build for another system may name its own generators before this.
if(NOT CPACK_GENERATOR)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(CPACK_GENERATOR DEB TGZ)
  else()
    set(CPACK_GENERATOR ZIP)
  endif()
endif()
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
string(TOLOWER "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}"
       CPACK_PACKAGE_FILE_NAME)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs need, as the system's own tool finds them by
# the symbols a program calls, and at least the C library that unpacks packed
# relocations: package/cpack.cmake works out the one Depends line from both.
find_program(KITSORA_SHLIBDEPS dpkg-shlibdeps)
set(CPACK_KITSORA_SHLIBDEPS "${KITSORA_SHLIBDEPS}")
set(CPACK_KITSORA_LIBC_MINIMUM "${KITSORA_LIBC_MINIMUM}")
set(CPACK_KITSORA_PROGRAMS)
foreach(program IN LISTS KITSORA_PROGRAMS)
  list(APPEND CPACK_KITSORA_PROGRAMS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${program})
endforeach()
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/package/cpack.cmake)
# What one kind of package holds beyond what `make install` puts: the
# tarball, which no package manager installs, a README of how to play,
# install and read the manual pages; the Debian package the answer to a
# lintian check that cannot know what these programs call.
configure_file(${PROJECT_SOURCE_DIR}/package/README.linux.in ${PROJECT_BINARY_DIR}/README.linux @ONLY)
set(CPACK_KITSORA_TARBALL_README ${PROJECT_BINARY_DIR}/README.linux)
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
set(CPACK_KITSORA_PACKAGE_LIMIT_KB ${KITSORA_PACKAGE_LIMIT_KB})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/package/staging.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/package/packed.cmake)

include(CPack)
