# The texts of a Windows or DOS zip as a player unpacks them: each of TEXTS
# is there, and every line of it ends in CR LF, as MS-DOS's TYPE and EDIT
# and Windows's cmd read them (cmd can miss a GOTO's label in a batch file
# whose lines end in LF alone).
#
# cmake -DZIP=FILE -DTEXTS=A;B -DWORK=DIR -P ziptexts.cmake
# (the test runs it only where the zip is built).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${ZIP} WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${ZIP} does not unpack")
endif()
set(wrong)
foreach(text IN LISTS TEXTS)
  if(NOT EXISTS ${WORK}/${text})
    list(APPEND wrong "${text} is not in the zip")
    continue()
  endif()
  # Its bytes as " 4b 69 ...": file(READ) as text drops each CR.
  file(READ ${WORK}/${text} hex HEX)
  string(REGEX REPLACE "(..)" " \\1" bytes "${hex}")
  string(REPLACE " 0d 0a" "" bare "${bytes}")
  string(FIND "${bare}" " 0a" lf)
  string(FIND "${bare}" " 0d" cr)
  if(NOT lf EQUAL -1 OR NOT cr EQUAL -1)
    list(APPEND wrong "${text} has a line that does not end in CR LF")
  endif()
  if(NOT bytes MATCHES " 0d 0a$")
    list(APPEND wrong "${text} does not end its last line")
  endif()
endforeach()
if(wrong)
  list(JOIN wrong "\n" wrong)
  message(FATAL_ERROR "${ZIP}:\n${wrong}")
endif()
