# Project-wide warning flags, applied to our own targets only (not to imported libraries).
function(hoplands_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor -Wno-missing-field-initializers)
  if(HOPLANDS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
