# Project-wide warning flags, applied to our own targets only (not to imported libraries).
# -Wshadow=local (a local hiding a local) is GCC's; clang has no flag that narrow, so it goes without.
function(hoplands_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wnon-virtual-dtor -Wno-missing-field-initializers
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
  if(HOPLANDS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
