# `make package`: a Debian package and a binary tarball of what `make
# install` puts in place, written to packages/ in the build tree.
set(CPACK_PACKAGE_NAME kitsora-simulator)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Mossgrove)
set(KITSORA_PACKAGE_CONTACT "Mossgrove" CACHE STRING
    "Maintainer of the Debian package, as Name <address>")
set(CPACK_PACKAGE_CONTACT "${KITSORA_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${KITSORA_PAGE_URL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small text game: befriend a wild Kitsora")
set(CPACK_PACKAGE_DESCRIPTION
    "You are a young human who went into the forest to become a Fablet\n"
    "trainer, got lost, and met a wild Kitsora. Win its trust, then its\n"
    "friendship, in turn-based encounters played through numbered menus, and\n"
    "find your way out of the forest together in Chapter One.\n"
    ".\n"
    "Every release of the game is here as a program of its own, from\n"
    "Pre-Alpha 2.1 to Beta 1.4.2, together with the bootdisk's farewell\n"
    "screen. The game is made for an 80-column terminal.")
string(CONCAT CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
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
# The libraries the programs need, as the system's own tool finds them.
# It goes by the symbols a program calls, and so misses that a program
# with packed relocations loads only with a C library that unpacks them,
# from glibc 2.36 on: that is said here.
find_program(KITSORA_SHLIBDEPS dpkg-shlibdeps)
if(KITSORA_PACKED_RELOCATIONS)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.36)")
endif()
if(KITSORA_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
elseif(NOT KITSORA_PACKED_RELOCATIONS)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS libc6)
endif()

include(CPack)
