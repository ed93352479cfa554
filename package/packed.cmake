# Run by CPack after it has made the packages (see cmake/package.cmake):
# what the Debian package installs, its Installed-Size less its programs'
# page padding, stays within its limit (cmake/limits.cmake), or the package
# is removed and the build fails.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(CPACK_KITSORA_PACKAGE_LIMIT_KB AND package MATCHES "\\.deb$")
    find_program(dpkgdeb dpkg-deb REQUIRED)
    execute_process(COMMAND ${dpkgdeb} --field ${package} Installed-Size
      OUTPUT_VARIABLE kb OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    # Less the programs' page padding (cmake/padding.cmake).
    set(unpacked ${CPACK_PACKAGE_DIRECTORY}/limit)
    file(REMOVE_RECURSE ${unpacked})
    execute_process(COMMAND ${dpkgdeb} --extract ${package} ${unpacked} COMMAND_ERROR_IS_FATAL ANY)
    include(${CPACK_KITSORA_SOURCE_DIR}/cmake/padding.cmake)
    set(padded 0)
    file(GLOB programs ${unpacked}/usr/games/*)
    foreach(program IN LISTS programs)
      execute_process(COMMAND ${CPACK_KITSORA_OBJDUMP} -p ${program} OUTPUT_VARIABLE headers
        COMMAND_ERROR_IS_FATAL ANY)
      kitsora_padding("${headers}" padding)
      math(EXPR padded "${padded} + ${padding}")
    endforeach()
    file(REMOVE_RECURSE ${unpacked})
    math(EXPR held "${kb} - ${padded} / 1024")
    if(held GREATER CPACK_KITSORA_PACKAGE_LIMIT_KB)
      file(REMOVE ${package})
      message(FATAL_ERROR "${package} installs ${kb} KB, ${held} KB without its programs' page "
        "padding, more than its limit of ${CPACK_KITSORA_PACKAGE_LIMIT_KB} KB (cmake/limits.cmake)")
    endif()
  endif()
endforeach()
