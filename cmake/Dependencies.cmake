# Every library comes from a Debian package installed by scripts/install-deps; the web build finds
# the same libraries built from Debian's sources by scripts/build-web-deps (cmake/Web.cmake).
if(EMSCRIPTEN)
  include(cmake/Web.cmake)
  return()
endif()
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)
find_package(ZLIB REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json REQUIRED CONFIG)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED CONFIG)
if(HOPLANDS_BENCH)
  find_package(benchmark REQUIRED CONFIG)
endif()

# The font the interface draws text with (fonts-dejavu-core).
set(HOPLANDS_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "UI font")
