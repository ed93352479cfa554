# Read by CPack before it makes each package (see cmake/package.cmake).
#
# The Debian package depends on the libraries that dpkg-shlibdeps finds the
# programs to call, by the symbols they call. It cannot see that a program
# whose relocations are packed loads only with a C library that unpacks
# them: the C library's least version is raised to that one here, so that
# Depends names it once.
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
    string(REGEX REPLACE "^shlibs:Depends=" "" found "${found}")
    string(REPLACE ", " ";" found "${found}")
  else()
    set(found libc6)
  endif()
  set(depends)
  foreach(library IN LISTS found)
    if(CPACK_KITSORA_LIBC_MINIMUM AND library MATCHES "^libc6( \\(>= ([^)]*)\\))?$")
      if(NOT CMAKE_MATCH_2 OR CMAKE_MATCH_2 VERSION_LESS CPACK_KITSORA_LIBC_MINIMUM)
        set(library "libc6 (>= ${CPACK_KITSORA_LIBC_MINIMUM})")
      endif()
    endif()
    list(APPEND depends "${library}")
  endforeach()
  list(JOIN depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
endif()
