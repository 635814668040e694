# Fails when a file under engine/ or tests/engine/ includes a header of the game, the app or the
# tools (engine/ may not include tests/ either). The build runs it as
#   cmake -DROOT=<source dir> -DSTAMP=<file written on success> -P CheckEngineIncludes.cmake
set(faults "")

function(check_includes dir banned)
  file(GLOB_RECURSE files ${ROOT}/${dir}/*.cpp ${ROOT}/${dir}/*.h)
  foreach(f ${files})
    file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
      if(line MATCHES "include[ \t]*[<\"](\\.\\./)*${banned}/")
        file(RELATIVE_PATH rel ${ROOT} ${f})
        string(STRIP "${line}" line)
        string(APPEND faults "\n  ${rel}: ${line}")
      endif()
    endforeach()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

check_includes(engine "(game|app|tools|tests)")
check_includes(tests/engine "(game|app|tools)")

if(faults)
  message(FATAL_ERROR "The engine and its tests must not include the game, the app or the tools:${faults}")
endif()
file(TOUCH ${STAMP})
