# The bootdisk, in the DOS build (make bootdisk builds its target,
# `bootdisk`): the boot sector and the start-up program of console/bootdisk/,
# assembled with binutils' as and linked flat by ld, and the image that
# cmake/scripts/bootdisk.cmake writes with mtools: AUTOEXEC.BAT, which
# starts the first release and then farewell, README.TXT, and every DOS
# program, the same files as the DOS zip's. It is not built by default, so
# that the DOS build needs no mtools.
set(bootdir ${CMAKE_BINARY_DIR}/bootdisk)
set(bootsource ${PROJECT_SOURCE_DIR}/console/bootdisk)
# The boot sector runs at 0:7C00h, the start-up program at 0060h:0000h.
set(origin_boot 0x7c00)
set(origin_startup 0)
set(parts)
foreach(part boot startup)
  add_custom_command(OUTPUT ${bootdir}/${part}.bin
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bootdir}
    COMMAND as --32 -o ${bootdir}/${part}.o ${bootsource}/${part}.S
    COMMAND ld -m elf_i386 -Ttext=${origin_${part}} --oformat=binary -o ${bootdir}/${part}.bin
      ${bootdir}/${part}.o
    DEPENDS ${bootsource}/${part}.S
    VERBATIM)
  list(APPEND parts ${bootdir}/${part}.bin)
endforeach()

# AUTOEXEC.BAT's programs and README.TXT's table, from cmake/programs.cmake.
kitsora_programs_of(dos programs)
set(KITSORA_BOOT_TABLE)
set(KITSORA_BOOT_FIRST)
set(KITSORA_BOOT_LIST)
set(files)
foreach(program IN LISTS programs)
  set(name ${KITSORA_NAME_${program}})
  kitsora_pad(row "${name}.COM" 14)
  string(APPEND KITSORA_BOOT_TABLE "  ${row}${KITSORA_WHAT_${program}}\r\n")
  if(program IN_LIST KITSORA_RELEASES)
    if(NOT KITSORA_BOOT_FIRST)
      set(KITSORA_BOOT_FIRST ${name})
      set(KITSORA_BOOT_FIRST_WHAT "${KITSORA_WHAT_${program}}")
    endif()
  else()
    set(KITSORA_BOOT_FAREWELL ${name})
  endif()
  list(APPEND files $<TARGET_FILE:${program}>)
endforeach()
string(REGEX REPLACE "\r\n$" "" KITSORA_BOOT_TABLE "${KITSORA_BOOT_TABLE}")
foreach(text AUTOEXEC.BAT README.TXT)
  configure_file(${PROJECT_SOURCE_DIR}/platforms/bootdisk/${text} ${bootdir}/${text} @ONLY
    NEWLINE_STYLE CRLF)
endforeach()

# Written afresh on every build of the target, as the zips are packed, so
# that its files carry the time of the commit checked out.
get_filename_component(image ${PROJECT_SOURCE_DIR}/${KITSORA_BOOTDISK} ABSOLUTE)
add_custom_target(bootdisk
  COMMAND ${CMAKE_COMMAND} -P ${PROJECT_SOURCE_DIR}/cmake/scripts/bootdisk.cmake ${image} ${parts}
    ${bootdir}/AUTOEXEC.BAT ${bootdir}/README.TXT ${files}
  DEPENDS ${parts} ${programs}
  COMMENT "Writing the bootdisk ${image}"
  VERBATIM)
