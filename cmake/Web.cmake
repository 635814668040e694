# The libraries of the web build: static builds from Debian's sources in HOPLANDS_WEB_DEPS
# (scripts/build-web-deps), found through CMAKE_FIND_ROOT_PATH like any cross build.
set(HOPLANDS_WEB_DEPS "" CACHE PATH "prefix of scripts/build-web-deps")
if(NOT HOPLANDS_WEB_DEPS)
  message(FATAL_ERROR "the web build needs -DHOPLANDS_WEB_DEPS=<prefix of scripts/build-web-deps>")
endif()
# First, ahead of emscripten's sysroot, whose stub SDL2 config would ask for the downloading port.
list(PREPEND CMAKE_FIND_ROOT_PATH ${HOPLANDS_WEB_DEPS})
list(PREPEND CMAKE_PREFIX_PATH ${HOPLANDS_WEB_DEPS})
foreach(pkg SDL2 SDL2_image SDL2_ttf SDL2_mixer box2d pugixml freetype)
  set(${pkg}_DIR ${HOPLANDS_WEB_DEPS}/lib/cmake/${pkg} CACHE PATH "" FORCE)
endforeach()
set(HOPLANDS_BENCH OFF)
set(THREADS_PREFER_PTHREAD_FLAG OFF)

find_package(SDL2 REQUIRED CONFIG)
# SDL2_image reads PNG with its bundled decoder there, yet its config still asks for libpng.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)

# Static-only builds name their targets *-static; the game links the plain names.
foreach(pair "SDL2::SDL2;SDL2::SDL2-static" "SDL2_image::SDL2_image;SDL2_image::SDL2_image-static"
             "SDL2_ttf::SDL2_ttf;SDL2_ttf::SDL2_ttf-static" "SDL2_mixer::SDL2_mixer;SDL2_mixer::SDL2_mixer-static")
  list(GET pair 0 plain)
  list(GET pair 1 static)
  if(NOT TARGET ${plain} AND TARGET ${static})
    add_library(${plain} INTERFACE IMPORTED)
    set_target_properties(${plain} PROPERTIES INTERFACE_LINK_LIBRARIES ${static})
  endif()
endforeach()

function(hoplands_web_library target lib)
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${HOPLANDS_WEB_DEPS}/lib/${lib}
    INTERFACE_INCLUDE_DIRECTORIES ${HOPLANDS_WEB_DEPS}/include)
endfunction()
hoplands_web_library(ZLIB::ZLIB libz.a)
hoplands_web_library(SQLite::SQLite3 libsqlite3.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${HOPLANDS_WEB_DEPS}/include)
# No threads there: the engine's workers run their jobs on the main loop.
add_library(Threads::Threads INTERFACE IMPORTED)

set(HOPLANDS_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "UI font")
add_compile_options(-Wno-deprecated-experimental-coroutine)  # the only coroutines its libc++ 13 has
# Smallest code: -Oz saves about 35 KB of the wasm over -Os. (-flto would save 35 KB more but
# makes every link 20 s slower; closure needs a compiler Debian's emscripten does not bring.)
set(CMAKE_C_FLAGS_MINSIZEREL "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL "-Oz")
