/*
 * Checks the way from loose rectangles and sprites to finished atlases. The packer is tested alone
 * on generated rectangles, the list of required names on a small temporary file, and buildAtlases
 * on three flat sprites whose colours are looked up again through the index. The last test runs
 * the real art folder through loadSources, buildAtlases and checkRequired, so it fails when a
 * required sprite disappears from the sources.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "tools/art/ArtCompiler.h"
#include "tools/art/Packer.h"

using namespace artc;

TEST(Packer, NeverOverlapsAndKeepsPaddingAndBounds) {
  // The fixed seed repeats the same rectangles on each run, so a failure can be reproduced.
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> side(1, 300);
  std::vector<PackRect> rects;
  for (int i = 0; i < 400; ++i) rects.push_back({side(rng), side(rng)});
  // 1020 plus 2 pixels of padding on both sides is exactly 1024; one pixel more would not fit.
  rects.push_back({1020, 20});  // widest possible in a 1024 atlas with padding 2
  const int maxSize = 1024, pad = 2;
  // pack() writes x, y and atlas into the rectangles it is given and returns the size of each
  // atlas it opened.
  const auto sizes = pack(rects, maxSize, pad);
  ASSERT_GT(sizes.size(), 1u) << "this many rectangles must spill into a second atlas";
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const PackRect& a = rects[i];
    // Asserted before the cast below, because a negative atlas number would turn into a huge
    // index.
    ASSERT_GE(a.atlas, 0);
    const AtlasSize& s = sizes[static_cast<std::size_t>(a.atlas)];
    EXPECT_GE(a.x, pad);
    EXPECT_GE(a.y, pad);
    EXPECT_LE(a.x + a.w + pad, s.w);
    EXPECT_LE(a.y + a.h + pad, s.h);
    for (std::size_t j = i + 1; j < rects.size(); ++j) {
      const PackRect& b = rects[j];
      if (a.atlas != b.atlas) continue;
      // One gap of pad pixels between neighbours is enough; they share it instead of each bringing
      // its own.
      const bool apart = a.x + a.w + pad <= b.x || b.x + b.w + pad <= a.x || a.y + a.h + pad <= b.y ||
                         b.y + b.h + pad <= a.y;
      ASSERT_TRUE(apart) << "rectangles " << i << " and " << j << " overlap or touch";
    }
  }
}

TEST(Packer, RejectsAPictureLargerThanAnAtlas) {
  // The width equals the atlas size, yet with padding it needs 2048 + 2 * 2 = 2052 pixels.
  std::vector<PackRect> rects{{2048, 10}};
  EXPECT_THROW(pack(rects, 2048, 2), ArtError);
}

TEST(RequiredNames, ExpandsCountsAndAlternativesAndReportsMissing) {
  const auto dir = std::filesystem::temp_directory_path() / "artc_required_test";
  std::filesystem::create_directories(dir);
  {
    std::ofstream f(dir / "req.txt");
    f << "# comment\ncoin x2\nhero_{a,b}_idle\n\n";
  }
  const auto names = readRequiredNames(dir / "req.txt");
  EXPECT_EQ(names, (std::vector<std::string>{"coin_0", "coin_1", "hero_a_idle", "hero_b_idle"}));

  // Pairs that begin with a string become a JSON object, so the sprite names are keys. Their
  // values are null here, as the check is about which names are present.
  nlohmann::json index = {{"sprites", {{"coin_0", {}}, {"coin_1", {}}, {"hero_a_idle", {}}}}};
  try {
    checkRequired(index, names, "req.txt");
    FAIL() << "expected a missing-name error";
  } catch (const ArtError& e) {
    const std::string msg = e.what();
    EXPECT_NE(msg.find("1 sprite(s) listed in req.txt are missing"), std::string::npos) << msg;
    EXPECT_NE(msg.find("hero_b_idle"), std::string::npos) << msg;
  }
  index["sprites"]["hero_b_idle"] = nlohmann::json::object();
  EXPECT_NO_THROW(checkRequired(index, names, "req.txt"));
  std::filesystem::remove_all(dir);
}

TEST(AtlasIndex, SpritesLandWhereTheIndexSays) {
  // Widths are 5, 6 and 7 and the red values 10, 20 and 30, so a sprite stored at another one's
  // position shows up as a wrong colour.
  std::vector<SpriteImage> sprites(3);
  for (int i = 0; i < 3; ++i) {
    sprites[i].name = "s" + std::to_string(i);
    sprites[i].image = Image(5 + i, 3);
    for (auto& p : sprites[i].image.px) p = {static_cast<std::uint8_t>(10 * (i + 1)), 0, 0, 255};
    sprites[i].pivotX = 0.5f;
    sprites[i].pivotY = 0.0f;
  }
  const AtlasSet set = buildAtlases(sprites, 64, 1);
  ASSERT_EQ(set.atlases.size(), 1u);
  EXPECT_EQ(set.index["pixelsPerUnit"], 32);
  EXPECT_EQ(set.index["atlases"][0], "atlas0.qoi");
  for (int i = 0; i < 3; ++i) {
    const auto& e = set.index["sprites"]["s" + std::to_string(i)];
    EXPECT_EQ(e["w"], 5 + i);
    EXPECT_EQ(e["pivotY"], 0.0);
    const Rgba c = set.atlases[0].at(e["x"].get<int>(), e["y"].get<int>());
    EXPECT_EQ(c.r, 10 * (i + 1));
  }
}

// The shipped sources must compile and hold every name the game asks for.
TEST(ShippedArt, CompilesAndCoversTheRequiredList) {
  const std::filesystem::path src = HOPLANDS_ART_SOURCES;
  std::vector<SpriteImage> sprites;
  ASSERT_NO_THROW(sprites = loadSources(src));
  const AtlasSet set = buildAtlases(sprites);
  // Limits on the shipped art as a whole: new sprites that push it past eight atlases fail here.
  EXPECT_LE(set.atlases.size(), 8u);
  for (const auto& a : set.atlases) {
    EXPECT_LE(a.w, 2048);
    EXPECT_LE(a.h, 2048);
  }
  EXPECT_NO_THROW(
      checkRequired(set.index, readRequiredNames(src / "required_sprites.txt"), "required_sprites.txt"));
}
