# Checks one built program against its limits (see limits.cmake): at most
# LIMIT bytes, and no shared library but LIBRARIES, as objdump lists them.
# A program that fails is removed, so the next build links it again.
cmake_minimum_required(VERSION 3.25)
file(SIZE ${PROGRAM} size)
get_filename_component(name ${PROGRAM} NAME)
set(faults)
if(size GREATER LIMIT)
  list(APPEND faults "${name} is ${size} bytes, more than its limit of ${LIMIT}. A RelWithDebInfo \
build keeps its symbols: `nm -C --size-sort` shows what has come in (the C++ library's \
exceptions, by a call that can throw?).")
endif()
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  list(APPEND faults "${OBJDUMP} cannot read ${name}")
endif()
string(REGEX MATCHALL "(NEEDED|DLL Name:) +[^\n]+" needed "${headers}")
foreach(entry IN LISTS needed)
  string(REGEX REPLACE "^(NEEDED|DLL Name:) +" "" library "${entry}")
  string(STRIP "${library}" library)
  if(NOT library IN_LIST LIBRARIES)
    list(APPEND faults "${name} needs ${library}, where it may need only ${LIBRARIES}")
  endif()
endforeach()
if(faults)
  file(REMOVE ${PROGRAM})
  list(JOIN faults "\n" faults)
  message(FATAL_ERROR "${faults}")
endif()
