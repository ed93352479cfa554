# The time that every file of a download carries, in seconds since 1970:
# SOURCE_DATE_EPOCH where it is set, else the last commit's, else, in an
# unpacked source tarball, the time git archive gave its files. Sets
# `epoch`; `top` is the checkout.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${top} log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed OR NOT epoch)
    file(TIMESTAMP ${top}/CMakeLists.txt epoch "%s" UTC)
  endif()
endif()
