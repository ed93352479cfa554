# Run by CPack once it has installed the game into the tree of one package,
# before it packs the tree (see cmake/package.cmake).
set(tree ${CPACK_TEMPORARY_DIRECTORY})
if(CPACK_GENERATOR STREQUAL "TGZ")
  file(COPY_FILE ${CPACK_KITSORA_TARBALL_README} ${tree}/README)
  file(CHMOD ${tree}/README PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  # Beside the tree, the scripts that install it under a prefix and take it
  # away again (package/install, package/uninstall).
  foreach(script install uninstall records.sh)
    file(COPY_FILE ${CPACK_KITSORA_SOURCE_DIR}/package/${script} ${tree}/${script})
  endforeach()
  file(CHMOD ${tree}/install ${tree}/uninstall PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  file(CHMOD ${tree}/records.sh PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  # CPack installed the tarball's tree under a prefix of its own scratch
  # folder, which the menu entry would name. ./install writes the entry's
  # Exec for the prefix it installs under; in the tarball, the entry starts
  # the game where ./install run as root puts it, in /usr/local/games.
  file(GLOB entries ${tree}/share/applications/*.desktop)
  foreach(entry IN LISTS entries)
    file(READ ${entry} text)
    string(REGEX REPLACE "\nExec=[^\n]*" "\nExec=/usr/local/games/kitsora-simulator" text "${text}")
    file(WRITE ${entry} "${text}")
  endforeach()
elseif(CPACK_GENERATOR STREQUAL "DEB")
  set(overrides ${tree}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides)
  file(MAKE_DIRECTORY ${overrides})
  file(COPY_FILE ${CPACK_KITSORA_LINTIAN_OVERRIDES} ${overrides}/kitsora-simulator)
  file(CHMOD ${overrides}/kitsora-simulator PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
