# Writes the bootdisk's image, the same files giving the same bytes on
# every build:
#   cmake -P cmake/scripts/bootdisk.cmake IMAGE BOOT STARTUP FILE...
# a 1.44 MB FAT12 floppy, formatted by mtools' mformat with the boot
# sector's own parameters (nine reserved sectors: the boot sector and the
# start-up program's eight), BOOT then laid over its first sector and
# STARTUP over the next eight, and each FILE copied in by mcopy in the
# order given, with the time of the commit (cmake/scripts/epoch.cmake).
cmake_minimum_required(VERSION 3.25)
get_filename_component(top ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(arguments)
foreach(index RANGE 3 ${CMAKE_ARGC})
  if(index LESS CMAKE_ARGC)
    list(APPEND arguments "${CMAKE_ARGV${index}}")
  endif()
endforeach()
list(POP_FRONT arguments image boot startup)
if(NOT arguments)
  message(FATAL_ERROR "cmake/scripts/bootdisk.cmake IMAGE BOOT STARTUP FILE...")
endif()
foreach(tool mformat mcopy)
  find_program(${tool} ${tool})
  if(NOT ${tool})
    message(FATAL_ERROR "writing ${image} needs ${tool} (Debian package mtools)")
  endif()
endforeach()
file(SIZE ${boot} size)
if(NOT size EQUAL 512)
  message(FATAL_ERROR "${boot} is ${size} bytes, not a sector")
endif()
file(SIZE ${startup} size)
if(NOT size EQUAL 4096)
  message(FATAL_ERROR "${startup} is ${size} bytes, not the eight reserved sectors")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/epoch.cmake)

get_filename_component(folder ${image} DIRECTORY)
set(stage ${folder}/bootdisk/files)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage})
set(names)
foreach(file IN LISTS arguments)
  get_filename_component(name ${file} NAME)
  file(COPY_FILE ${file} ${stage}/${name})
  execute_process(COMMAND touch -d @${epoch} ${stage}/${name} COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND names ${name})
endforeach()
file(REMOVE ${image})
# mtools writes times as local time: the zone is fixed.
set(run ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C MTOOLS_NO_VFAT=1)
execute_process(COMMAND ${run} ${mformat} -i ${image} -C -f 1440 -R 9 -B ${boot} -N 4B495453 ::
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND dd if=${boot} of=${image} bs=512 conv=notrunc status=none
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND dd if=${startup} of=${image} bs=512 seek=1 conv=notrunc status=none
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${run} ${mcopy} -m -i ${image} ${names} ::
  WORKING_DIRECTORY ${stage} COMMAND_ERROR_IS_FATAL ANY)
file(SIZE ${image} size)
if(NOT size EQUAL 1474560)
  message(FATAL_ERROR "${image} is ${size} bytes, not a 1.44 MB floppy's 1474560")
endif()
