# Read by CPack before it makes each package (see cmake/package.cmake).
#
# The Debian package depends on the libraries that dpkg-shlibdeps finds the
# programs to call, by the symbols they call, in the C library of the
# Debian release they are built for.
if(CPACK_GENERATOR STREQUAL "DEB")
  if(CPACK_KITSORA_SHLIBDEPS)
    set(work ${CPACK_PACKAGE_DIRECTORY}/shlibdeps)
    file(REMOVE_RECURSE ${work})
    file(WRITE ${work}/debian/control "Source: kitsora-simulator\n\nPackage: kitsora-simulator\nArchitecture: any\n")
    execute_process(COMMAND ${CPACK_KITSORA_SHLIBDEPS} -O ${CPACK_KITSORA_PROGRAMS}
      WORKING_DIRECTORY ${work} OUTPUT_VARIABLE found ERROR_VARIABLE said
      RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(REMOVE_RECURSE ${work})
    if(failed OR NOT found MATCHES "^shlibs:Depends=")
      message(FATAL_ERROR "dpkg-shlibdeps failed on the programs: ${said}")
    endif()
    string(REGEX REPLACE "^shlibs:Depends=" "" CPACK_DEBIAN_PACKAGE_DEPENDS "${found}")
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS libc6)
  endif()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
endif()
