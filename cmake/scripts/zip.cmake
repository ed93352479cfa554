# Packs one zip of cmake/platforms.cmake, the same files giving the same bytes on
# every build:
#   cmake -P cmake/scripts/zip.cmake KIND
# takes every file below FOLDER/package/, as the build of KIND has staged
# them there (FOLDER its build tree, as the table gives it), and packs them
# into FOLDER/FILE: the entries sorted, each with the time of the commit
# (cmake/scripts/epoch.cmake) and a plain mode, and no owner or extra
# times. A kind the table does not have stops it; so does a missing zip
# (Info-ZIP's, Debian package zip).
cmake_minimum_required(VERSION 3.25)
set(kind "${CMAKE_ARGV3}")
get_filename_component(top ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
include(${top}/cmake/platforms.cmake)
if(NOT kind IN_LIST KITSORA_ZIPS)
  message(FATAL_ERROR "cmake/scripts/zip.cmake: no zip '${kind}' in cmake/platforms.cmake (${KITSORA_ZIPS})")
endif()
set(folder ${top}/${KITSORA_ZIP_FOLDER_${kind}})
set(stage ${folder}/package)
set(output ${folder}/${KITSORA_ZIP_${kind}})
find_program(zip zip)
if(NOT zip)
  message(FATAL_ERROR "packing ${output} needs zip (Debian package zip)")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/epoch.cmake)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${stage} ${stage}/*)
if(NOT files)
  message(FATAL_ERROR "cmake/scripts/zip.cmake: nothing staged in ${stage} for ${KITSORA_ZIP_${kind}}")
endif()
list(SORT files)
foreach(file IN LISTS files)
  if(file MATCHES "\\.(exe|EXE|COM)$")
    file(CHMOD ${stage}/${file} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
      GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD ${stage}/${file} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
  execute_process(COMMAND touch -h -d @${epoch} ${stage}/${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(REMOVE ${output})
# -X leaves out the owner and the extra time fields, -D the folders' own
# entries; zip writes the DOS time of day as local time, so the zone is
# fixed.
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C ${zip} -X -q -D -9 ${output} ${files}
  WORKING_DIRECTORY ${stage} COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Packed ${output}")
