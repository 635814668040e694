# The content root of the build tree (build/assets) and what `cmake --install` puts under the prefix.
# The game finds its content at run time (engine/platform/ContentRoot): the marker file makes a folder
# a content root; maps and templates are links to the sources, so a designer's edit plays at once.
include(GNUInstallDirs)

set(HOPLANDS_UI_FONT_NAME DejaVuSans-Bold.ttf)
file(WRITE ${HOPLANDS_ASSET_DIR}/content.root "hoplands ${PROJECT_VERSION}\n")
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets/maps ${HOPLANDS_ASSET_DIR}/maps SYMBOLIC)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/game/templates ${HOPLANDS_ASSET_DIR}/templates SYMBOLIC)
configure_file(${HOPLANDS_FONT_FILE} ${HOPLANDS_ASSET_DIR}/fonts/${HOPLANDS_UI_FONT_NAME} COPYONLY)

# Icons in the hicolor theme's sizes, drawn from the hero's standing sprite.
set(HOPLANDS_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(HOPLANDS_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(icon_outputs "")
foreach(s ${HOPLANDS_ICON_SIZES})
  list(APPEND icon_outputs ${HOPLANDS_ICON_DIR}/${s}x${s}/apps/hoplands.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_outputs}
  COMMAND hoplands_artc --src ${PROJECT_SOURCE_DIR}/assets/art --icon player_1_small_normal_idle ${HOPLANDS_ICON_DIR}
          ${HOPLANDS_ICON_SIZES}
  DEPENDS hoplands_artc ${PROJECT_SOURCE_DIR}/assets/art/player_small.art ${PROJECT_SOURCE_DIR}/assets/art/player_variants.inc
  COMMENT "Drawing the application icons"
  VERBATIM)
add_custom_target(hoplands_icons ALL DEPENDS ${icon_outputs})

configure_file(${PROJECT_SOURCE_DIR}/dist/org.hoplands.Hoplands.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/org.hoplands.Hoplands.metainfo.xml @ONLY)

# --- Install: <prefix>/bin/hoplands and <prefix>/share/hoplands, where the binary looks ------------
set(HOPLANDS_SHARE ${CMAKE_INSTALL_DATADIR}/hoplands)
install(TARGETS hoplands RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${HOPLANDS_ASSET_DIR}/content.root DESTINATION ${HOPLANDS_SHARE})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/maps/ DESTINATION ${HOPLANDS_SHARE}/maps
        FILES_MATCHING PATTERN "*.tmx" PATTERN "*.tsx" PATTERN "*.png" PATTERN "runs" EXCLUDE)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/game/templates/ DESTINATION ${HOPLANDS_SHARE}/templates
        FILES_MATCHING PATTERN "*.json")
install(DIRECTORY ${HOPLANDS_ASSET_DIR}/art/ DESTINATION ${HOPLANDS_SHARE}/art
        FILES_MATCHING PATTERN "*.json" PATTERN "*.qoi" PATTERN "*.png")
install(DIRECTORY ${HOPLANDS_ASSET_DIR}/audio/ DESTINATION ${HOPLANDS_SHARE}/audio
        FILES_MATCHING PATTERN "*.ogg" PATTERN "clips.txt")
install(FILES ${HOPLANDS_ASSET_DIR}/fonts/${HOPLANDS_UI_FONT_NAME} DESTINATION ${HOPLANDS_SHARE}/fonts)
if(EXISTS /usr/share/doc/fonts-dejavu-core/copyright)
  install(FILES /usr/share/doc/fonts-dejavu-core/copyright DESTINATION ${HOPLANDS_SHARE}/fonts
          RENAME DejaVu-LICENSE)
endif()
install(DIRECTORY ${HOPLANDS_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${PROJECT_SOURCE_DIR}/dist/org.hoplands.Hoplands.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/org.hoplands.Hoplands.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# `make uninstall`: removes what the last install wrote (install_manifest.txt).
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt -P ${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake
  VERBATIM)

# `make deb`: a Debian package of the same install, its library dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hoplands)
set(CPACK_PACKAGE_VENDOR "Hoplands developers")
set(CPACK_PACKAGE_CONTACT "Hoplands developers <hoplands@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling platform game")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "side-scrolling platform game\n Run and jump across worlds of grass, caves, clouds, sea and castles,\n collect coins, ride platforms and beat a boss at the end of every world.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
