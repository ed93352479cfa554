# Run by cmake --install (see cmake/install.cmake), as make install and CPack
# run it: writes the desktop's menu entry for the prefix the game is being
# installed under, so that the entry starts the game by its full path, and
# installs it into share/applications there.
set(program "${CMAKE_INSTALL_PREFIX}/${KITSORA_MENU_PROGRAM}")
# A relative prefix is taken from the folder cmake --install runs in, as the
# files are.
cmake_path(ABSOLUTE_PATH program NORMALIZE)
if(program MATCHES "[\r\n]")
  message(FATAL_ERROR "a menu entry cannot start ${program}: its path has a line break")
endif()

# Exec is a command line: a path with a blank or another of the characters
# a desktop entry reserves is quoted, with ", `, $ and \ escaped inside the
# quotes. The entry's values escape a backslash once more, and % starts a
# field code, written %% for itself (though GLib, which looks for the
# program before it reads %% as %, finds none in a folder with a %).
set(exec "${program}")
if(exec MATCHES "[ \t\"'\\\\<>~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" KITSORA_MENU_EXEC "${exec}")

# One entry in the build tree per path, so that installs under two prefixes
# do not write the same file; configure_file leaves it, and its time, as it
# is when it is already the same.
get_filename_component(folder "${KITSORA_MENU_TEMPLATE}" DIRECTORY)
get_filename_component(name "${KITSORA_MENU_TEMPLATE}" NAME_WLE)
string(SHA256 digest "${program}")
set(entry "${folder}/installs/${digest}/${name}")
configure_file("${KITSORA_MENU_TEMPLATE}" "${entry}" @ONLY)
set(destination "${KITSORA_MENU_DESTINATION}")
if(NOT IS_ABSOLUTE "${destination}")
  set(destination "${CMAKE_INSTALL_PREFIX}/${destination}")
endif()
file(INSTALL DESTINATION "${destination}" TYPE FILE
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES "${entry}")
