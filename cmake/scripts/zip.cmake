# Packs FILES (comma-separated) of DIR into the zip OUTPUT so that the same
# files give the same bytes on every build: the entries sorted, each with
# the time in EPOCHFILE (UTC) and a plain mode, and no owner or extra
# times. Run as cmake -DZIP=... -DOUTPUT=... -DDIR=... -DFILES=...
# -DEPOCHFILE=... -P zip.cmake; ZIP is Info-ZIP's zip.
cmake_minimum_required(VERSION 3.25)
if(NOT ZIP)
  message(FATAL_ERROR "packing ${OUTPUT} needs zip (Debian package zip)")
endif()
file(READ ${EPOCHFILE} epoch)
string(STRIP "${epoch}" epoch)
string(REPLACE "," ";" files "${FILES}")
list(SORT files)
foreach(file IN LISTS files)
  if(file MATCHES "\\.(exe|EXE|COM)$" OR IS_DIRECTORY ${DIR}/${file})
    file(CHMOD ${DIR}/${file} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
      GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD ${DIR}/${file} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
  execute_process(COMMAND touch -h -d @${epoch} ${DIR}/${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(REMOVE ${OUTPUT})
# -X leaves out the owner and the extra time fields; zip writes the DOS time
# of day as local time, so the zone is fixed.
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C ${ZIP} -X -q -D -9 ${OUTPUT} ${files}
  WORKING_DIRECTORY ${DIR} COMMAND_ERROR_IS_FATAL ANY)
