# Project-wide warning flags, applied to our own targets only (not to imported libraries).
# -Wshadow=local (a local hiding a local) is GCC's; clang has no flag that narrow, so it goes without.
# Under the sanitizers GCC's maybe-uninitialized reports false positives inside the standard library
# (std::regex, std::function); the Release build keeps checking it.
function(hoplands_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wnon-virtual-dtor -Wno-missing-field-initializers
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
  if(HOPLANDS_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
  if(HOPLANDS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
