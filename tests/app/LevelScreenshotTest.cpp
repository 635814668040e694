#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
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

}  // namespace
