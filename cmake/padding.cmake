# The zeros in a program between two of its parts that the linker puts in,
# so that each part starts where the machine's largest page would have it
# (64 KB on AArch64, POWER and MIPS, where the part made read-only after
# the start ends on such a page). They are no part of the program: the
# limits on a program's size and on the Debian package's leave them out.
# HEADERS is what `objdump -p` says of the program.
function(kitsora_padding headers variable)
  set(padding 0)
  set(end "")
  string(REGEX MATCHALL "LOAD off +0x[0-9a-f]+[^\n]*\n[ \t]+filesz +0x[0-9a-f]+" loads "${headers}")
  foreach(load IN LISTS loads)
    string(REGEX MATCH "off +(0x[0-9a-f]+)" _ "${load}")
    math(EXPR offset "${CMAKE_MATCH_1}")
    string(REGEX MATCH "filesz +(0x[0-9a-f]+)" _ "${load}")
    math(EXPR filesize "${CMAKE_MATCH_1}")
    if(NOT end STREQUAL "" AND offset GREATER end)
      math(EXPR padding "${padding} + ${offset} - ${end}")
    endif()
    math(EXPR end "${offset} + ${filesize}")
  endforeach()
  set(${variable} ${padding} PARENT_SCOPE)
endfunction()
