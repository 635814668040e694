#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

struct Surface {
  SDL_Surface* s = nullptr;
  explicit Surface(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded) s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~Surface() { SDL_FreeSurface(s); }
  Uint32 at(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    return reinterpret_cast<const Uint32*>(row)[x];
  }
};

Uint32 rgba(Uint8 r, Uint8 g, Uint8 b) {
  const Uint8 px[4] = {r, g, b, 255};
  Uint32 v = 0;
  std::memcpy(&v, px, 4);
  return v;
}

// Level 1 drawn headless once the "Get Ready" overlay is gone (3 s): the ground tiles lie where the ground
// boxes are (rows 12 and 13 of the map, the bottom two units of the view) and show the tile set's pixels; the
// sky above them shows the background pictures, not the clear colour.
TEST(LevelScreenshot, TheFirstLevelShowsItsGroundWhereItsCollidersAre) {
  const std::string shot = ::testing::TempDir() + "/level1.png";
  const std::string cmd = std::string(HOPLANDS_BINARY) + " --headless --data-dir " + ::testing::TempDir() +
                          "/shotdata --level 1 --frames 180 --screenshot " + shot + " 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  Surface png(shot);
  ASSERT_NE(png.s, nullptr) << IMG_GetError();
  ASSERT_EQ(png.s->w, 774);
  ASSERT_EQ(png.s->h, 448);

  Surface tiles(std::string(HOPLANDS_SOURCE_MAPS) + "/tilesets/w1.png");
  ASSERT_NE(tiles.s, nullptr);
  // Tile 4 of the set is the ground's fill; every pixel of the bottom unit at the left must be
  // one of its colours.
  std::set<Uint32> fill;
  for (int y = 0; y < 32; ++y)
    for (int x = 128; x < 160; ++x) fill.insert(tiles.at(x, y));
  for (int x = 40; x < 600; x += 37) EXPECT_TRUE(fill.count(png.at(x, 440))) << "x " << x;

  // Above the ground: the backgrounds, so neither black nor a single flat colour.
  std::set<Uint32> sky;
  for (int x = 0; x < 774; x += 9) sky.insert(png.at(x, 60));
  for (int y = 0; y < 300; y += 7) sky.insert(png.at(300, y));
  EXPECT_GT(sky.size(), 3u);
  EXPECT_FALSE(sky.count(png.at(0, 0)) == 1 && png.at(0, 0) == 0xFF000000u && sky.size() == 1);
}

// A map with tile objects between two tile layers (tests/data/level/tileobjects): each object shows as
// its tile, sized, flipped and turned as written, over the layer before it and under the one after.
// Map cell (c, r) is canvas x 32c to 32c + 31, y 32r to 32r + 31 while the view is at the map's left.
TEST(LevelScreenshot, TileObjectsAreDrawnAsTheirTilesInTheirLayersOrder) {
  const std::string shot = ::testing::TempDir() + "/tileobjects.png";
  const std::string cmd = std::string(HOPLANDS_BINARY) + " --headless --data-dir " + ::testing::TempDir() +
                          "/shotdata --map " + HOPLANDS_TEST_DATA +
                          "/level/tileobjects/tileobjects.tmx --frames 180 --screenshot " + shot +
                          " 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  Surface png(shot);
  ASSERT_NE(png.s, nullptr) << IMG_GetError();
  const Uint32 white = rgba(255, 255, 255), orange = rgba(255, 128, 0), purple = rgba(128, 0, 255),
               grey = rgba(128, 128, 128), yellow = rgba(255, 255, 0), blue = rgba(0, 0, 255);
  struct Probe {
    const char* what;
    int x, y;
    Uint32 colour;
  } probes[] = {
      {"back layer left of the object", 4 * 32 + 16, 112, white},
      {"object over the back layer", 5 * 32 + 16, 112, orange},
      {"front layer over the object's second cell", 6 * 32 + 16, 112, purple},
      {"back layer right of the object", 7 * 32 + 16, 112, white},
      {"flipped left to right: blue on the left", 10 * 32 + 8, 104, blue},
      {"flipped left to right: yellow on the right", 10 * 32 + 24, 104, yellow},
      {"twice the size: yellow quarter", 13 * 32 + 16, 112, yellow},
      {"twice the size: blue quarter", 14 * 32 + 16, 112, blue},
      {"twice the size: grey half", 14 * 32 + 16, 144, grey},
      {"upside down: grey on top", 17 * 32 + 16, 104, grey},
      {"upside down: yellow below", 17 * 32 + 8, 120, yellow},
      {"turned clockwise: grey on the left", 20 * 32 + 8, 112, grey},
      {"turned clockwise: yellow top right", 20 * 32 + 24, 104, yellow},
      {"turned clockwise: blue bottom right", 20 * 32 + 24, 120, blue},
  };
  for (const Probe& p : probes) EXPECT_EQ(png.at(p.x, p.y), p.colour) << p.what;
  EXPECT_NE(png.at(24 * 32 + 16, 112), orange) << "a hidden object stays hidden";
}

}  // namespace
