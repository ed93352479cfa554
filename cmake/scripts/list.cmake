# Lists one table of cmake/ for the shell scripts and the Makefile, a line
# an entry:
#   cmake -P cmake/scripts/list.cmake machines
#       ARCH TRIPLET QEMU MACHINE CPU   each architecture of cmake/machines.cmake
#                                       (- for an empty MACHINE or CPU)
#   cmake -P cmake/scripts/list.cmake zips
#       KIND FOLDER/FILE                each zip of cmake/platforms.cmake, FOLDER the
#                                       build tree it is packed in
#   cmake -P cmake/scripts/list.cmake bootdisk
#       FOLDER/FILE                     the bootdisk's image, in its build tree
# A table it does not know stops it.
cmake_minimum_required(VERSION 3.25)
set(table "${CMAKE_ARGV3}")
set(lines)
if(table STREQUAL "machines")
  include(${CMAKE_CURRENT_LIST_DIR}/../machines.cmake)
  foreach(arch IN LISTS KITSORA_ARCHES)
    set(machine ${KITSORA_MACHINE_${arch}})
    set(cpu ${KITSORA_CPU_${arch}})
    if(NOT machine)
      set(machine -)
    endif()
    if(NOT cpu)
      set(cpu -)
    endif()
    list(APPEND lines "${arch} ${KITSORA_TRIPLET_${arch}} ${KITSORA_QEMU_${arch}} ${machine} ${cpu}")
  endforeach()
elseif(table STREQUAL "zips")
  include(${CMAKE_CURRENT_LIST_DIR}/../platforms.cmake)
  foreach(kind IN LISTS KITSORA_ZIPS)
    list(APPEND lines "${kind} ${KITSORA_ZIP_FOLDER_${kind}}/${KITSORA_ZIP_${kind}}")
  endforeach()
elseif(table STREQUAL "bootdisk")
  include(${CMAKE_CURRENT_LIST_DIR}/../platforms.cmake)
  list(APPEND lines ${KITSORA_BOOTDISK})
else()
  message(FATAL_ERROR "cmake/scripts/list.cmake: no table '${table}' (machines, zips or bootdisk)")
endif()
foreach(line IN LISTS lines)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${line}")
endforeach()
