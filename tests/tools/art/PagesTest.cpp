/*
 * Checks how sprites are divided into atlas pages and how the pages are written out. PageRules
 * turns prefix lines into a page name for a sprite, and buildAtlases packs each page into atlases
 * of its own and lists in the index which ones to preload. These steps are tested on small made-up
 * sprites, then on the shipped art with its own page list. The last test writes a set into a
 * folder that already holds files from an earlier build.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tools/art/ArtCompiler.h"
#include "tools/art/Pages.h"

using namespace artc;

namespace {

TEST(PageRules, TheLongestFittingPrefixPicksThePage) {
  // A prefix ending in '*' makes one page for each next name part, up to the following underscore:
  // "bg_*" sends "bg_w1_far" to "bg_w1". Without the star, the whole prefix is one page, named
  // without its last underscore, so "boss_4_die_0" goes to "boss". A name that fits no prefix goes
  // to "common"; "bgx_far" does, because the underscore is part of the prefix.
  const PageRules rules = PageRules::parse(
      "# pages\nbg_*\nplayer_*\nboss_\nui_card_\nui_loading_*\nenemy_*\nenemy_boss_\n\n", "pages.txt");
  struct Case {
    const char* sprite;
    const char* page;
  } cases[] = {
      {"bg_w1_far", "bg_w1"},
      {"bg_w1_near", "bg_w1"},
      {"bg_water_near", "bg_water"},
      {"player_3_big_normal_walk_2", "player_3"},
      {"boss_4_die_0", "boss"},
      {"ui_card_w2", "ui_card"},
      {"ui_loading_w4", "ui_loading_w4"},
      {"ui_panel", "common"},
      {"tile_w1_ground", "common"},
      {"bgx_far", "common"},
      {"enemy_snail_w1_walk_0", "enemy_snail"},
      {"enemy_boss_yeti", "enemy_boss"},
  };
  for (const Case& c : cases) EXPECT_EQ(rules.pageOf(c.sprite), c.page) << c.sprite;
  EXPECT_EQ(PageRules().pageOf("bg_w1_far"), "common") << "without rules everything is common";
}

TEST(PageRules, MalformedLinesNameTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"bg_ extra\n", "pages.txt:1: one prefix a line"},
      {"ok_\nb*g\n", "pages.txt:2: '*' may only end a prefix"},
      {"*\n", "pages.txt:1: '*' may only end a prefix"},
      {"x_\n# again\nx_\n", "pages.txt:3: prefix 'x_' is listed twice"},
  };
  for (const Case& c : cases) {
    try {
      PageRules::parse(c.text, "pages.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ArtError& e) {
      // Compares the full message, so any change to its wording has to be made here as well.
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

SpriteImage sprite(const std::string& name, int w, int h) {
  SpriteImage s;
  s.name = name;
  s.image = Image(w, h);
  for (auto& p : s.image.px) p = {200, 0, 0, 255};
  return s;
}

TEST(AtlasPages, EachPageIsPackedApartTrimmedAndOnlyTheCommonOneIsPreloaded) {
  // A background comes first on purpose: the common page must get atlas 0 whatever the order of
  // the input.
  const std::vector<SpriteImage> sprites = {sprite("bg_w2_far", 10, 6), sprite("coin", 4, 4),
                                            sprite("bg_w1_far", 10, 6), sprite("bg_w1_near", 10, 6),
                                            sprite("block", 3, 3)};
  const AtlasSet set = buildAtlases(sprites, 64, 1, PageRules::parse("bg_*\n", "pages.txt"));
  // One atlas each for common, bg_w1 and bg_w2. The five small pictures would fit into a single
  // 64-pixel atlas, so it is the rules that keep them apart.
  ASSERT_EQ(set.atlases.size(), 3u);
  const auto& index = set.index["sprites"];
  auto atlasOf = [&](const char* name) { return index[name]["atlas"].get<int>(); };
  EXPECT_EQ(atlasOf("coin"), 0) << "the common page comes first";
  EXPECT_EQ(atlasOf("block"), 0);
  EXPECT_EQ(atlasOf("bg_w1_far"), atlasOf("bg_w1_near"));
  EXPECT_NE(atlasOf("bg_w1_far"), atlasOf("bg_w2_far"));
  EXPECT_NE(atlasOf("bg_w1_far"), 0);
  EXPECT_EQ(set.index["preload"], nlohmann::json::array({0}));
  // One picture and its padding: no room to spare, no power-of-two rounding.
  const Image& w2 = set.atlases[static_cast<std::size_t>(atlasOf("bg_w2_far"))];
  EXPECT_EQ(w2.w, 10 + 2);
  EXPECT_EQ(w2.h, 6 + 2);
  // Two pictures side by side take 2 * 10 pixels plus three paddings of 1: left, between and
  // right.
  EXPECT_EQ(set.atlases[static_cast<std::size_t>(atlasOf("bg_w1_far"))].w, 2 * 10 + 3);
}

// With the shipped page list, a level of world 1 starts with no other world's backgrounds, skins
// or loading pictures on the pages loaded at start-up.
TEST(AtlasPages, ShippedPagesKeepEachWorldsPicturesApart) {
  const std::filesystem::path src = HOPLANDS_ART_SOURCES;
  const AtlasSet set = buildAtlases(loadSources(src), 2048, 2, PageRules::load(src / "pages.txt"));
  const auto& index = set.index["sprites"];
  // A set, because the common page may spill over into more than one atlas.
  std::set<int> preload;
  for (const auto& i : set.index["preload"]) preload.insert(i.get<int>());
  for (const char* name : {"bg_w1_far", "bg_w2_far", "bg_under_far", "player_2_small_normal_idle",
                           "ui_loading_w3", "ui_card_w1"})
    EXPECT_EQ(preload.count(index[name]["atlas"].get<int>()), 0u) << name << " is loaded at start-up";
  EXPECT_NE(index["bg_w1_far"]["atlas"], index["bg_w2_far"]["atlas"]);
  EXPECT_NE(index["player_1_small_normal_idle"]["atlas"], index["player_2_small_normal_idle"]["atlas"]);
  // The ground tile is the counter-check: without it, an empty preload list would pass the loop
  // above.
  EXPECT_EQ(preload.count(index["tile_w1_ground"]["atlas"].get<int>()), 1u);
}

TEST(AtlasPages, AtlasesOfAnEarlierBuildAreNotLeftBesideTheNewOnes) {
  const auto dir = std::filesystem::temp_directory_path() / "artc_stale_atlases_test";
  // Clears what an interrupted run may have left, which would otherwise upset the checks on which
  // files exist.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // These names probe the clean-up: a known number in an old format, a number that is no longer
  // used, a name with a letter where the number belongs, and an unrelated picture.
  for (const char* f : {"atlas0.png", "atlas7.qoi", "atlas.json", "atlasx.qoi", "world1.png"})
    std::ofstream(dir / f) << "old";
  writeAtlasSet(buildAtlases({sprite("coin", 4, 4)}, 64, 1), dir);
  EXPECT_TRUE(std::filesystem::exists(dir / "atlas0.qoi"));
  EXPECT_FALSE(std::filesystem::exists(dir / "atlas0.png")) << "an older format";
  EXPECT_FALSE(std::filesystem::exists(dir / "atlas7.qoi")) << "a page the index no longer names";
  EXPECT_TRUE(std::filesystem::exists(dir / "atlasx.qoi")) << "not an atlas name: left alone";
  EXPECT_TRUE(std::filesystem::exists(dir / "world1.png"));
  std::filesystem::remove_all(dir);
}

}  // namespace
