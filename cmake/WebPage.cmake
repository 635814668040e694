# The web build's output in build-web/web: hoplands.js + .wasm + .data (the content, packaged as
# /content) beside our own index.html. HOPLANDS_WEB_CONTENT is an installed content root
# (<prefix>/share/hoplands of a desktop build's `cmake --install`).
set(HOPLANDS_WEB_CONTENT "" CACHE PATH "content root to package into the web build")
if(NOT EXISTS ${HOPLANDS_WEB_CONTENT}/content.root)
  message(FATAL_ERROR "HOPLANDS_WEB_CONTENT=${HOPLANDS_WEB_CONTENT} holds no content.root")
endif()
set(web_out ${CMAKE_BINARY_DIR}/web)
set_target_properties(hoplands PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${web_out})
target_link_options(hoplands PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB -sFETCH=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=[ccall,FS,IDBFS,addRunDependency,removeRunDependency]
  -sEXPORTED_FUNCTIONS=[_main,_hoplands_state_json]
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${HOPLANDS_WEB_DEPS}/library-funcs.json
  --preload-file ${HOPLANDS_WEB_CONTENT}@/content)
set_property(TARGET hoplands APPEND PROPERTY LINK_DEPENDS ${HOPLANDS_WEB_CONTENT}/content.root)
add_custom_command(OUTPUT ${web_out}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/index.html ${web_out}/index.html
  DEPENDS ${PROJECT_SOURCE_DIR}/web/index.html VERBATIM)
# The page's icon: the installed 128-pixel application icon.
set(web_icon ${HOPLANDS_WEB_CONTENT}/../icons/hicolor/128x128/apps/hoplands.png)
add_custom_command(OUTPUT ${web_out}/icon.png
  COMMAND ${CMAKE_COMMAND} -E copy ${web_icon} ${web_out}/icon.png DEPENDS ${web_icon} VERBATIM)
add_custom_target(hoplands_page ALL DEPENDS ${web_out}/index.html ${web_out}/icon.png)
add_dependencies(hoplands hoplands_page)
