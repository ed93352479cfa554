# Run by CPack after it has made the packages (see cmake/package.cmake):
# what the Debian package installs, its Installed-Size, stays within its
# limit (cmake/limits.cmake), or the package is removed and the build fails.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(CPACK_KITSORA_PACKAGE_LIMIT_KB AND package MATCHES "\\.deb$")
    find_program(dpkgdeb dpkg-deb REQUIRED)
    execute_process(COMMAND ${dpkgdeb} --field ${package} Installed-Size
      OUTPUT_VARIABLE kb OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(kb GREATER CPACK_KITSORA_PACKAGE_LIMIT_KB)
      file(REMOVE ${package})
      message(FATAL_ERROR "${package} installs ${kb} KB, more than its limit of "
        "${CPACK_KITSORA_PACKAGE_LIMIT_KB} KB (cmake/limits.cmake)")
    endif()
  endif()
endforeach()
