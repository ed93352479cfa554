# Installs the build into a scratch tree, as `make install DESTDIR=...` does.
file(REMOVE_RECURSE ${ROOT})
set(ENV{DESTDIR} ${ROOT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "installing into ${ROOT} failed")
endif()
