/*
 * Checks what the map checker reports about layer names and sprites. The first test asks for the
 * nearest known layer and whether it is near enough to be a misspelling. The others run checkMap()
 * on a real level against an altered or absent atlas and read the warnings from its JSON. They
 * clear the shared sprite atlas before and after, so none depends on what another loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/SpriteAtlas.h"
#include "engine/storage/SettingsStore.h"
#include "game/level/LayerNames.h"
#include "game/level/MapCheck.h"

namespace {

TEST(LayerNames, AMisspeltNameLeadsToTheLayerMeant) {
  struct Case {
    const char* written;
    const char* meant;
  };
  const Case cases[] = {{"enemys", "enemies"},
                        {"finsh", "finish"},
                        {"Coins", "coins"},
                        {"coin", "coins"},
                        {"enemy_obstacles", "enemies_obstacles"},
                        {"platform_horizantal", "platform_horizontal"},
                        {"checkpoints", "checkpoint"}};
  // The nearest name must be the right one and also count as close. Scenery names have a nearest
  // layer too, and only the second test rejects them.
  for (const Case& c : cases) {
    const game::LayerNames::Nearest n = game::LayerNames::nearest(c.written);
    EXPECT_EQ(n.name, c.meant) << c.written;
    EXPECT_TRUE(game::LayerNames::looksLike(n)) << c.written;
  }
  // Scenery names are nobody's misspelling.
  for (const char* scenery : {"ground", "decor", "background", "sky", "tiles", "water"})
    EXPECT_FALSE(game::LayerNames::looksLike(game::LayerNames::nearest(scenery))) << scenery;
}

// The built atlas less one sprite, written where the linter can read it.
std::string atlasWithout(const std::string& sprite) {
  std::ifstream in(HOPLANDS_BUILT_ASSETS "/art/atlas.json");
  nlohmann::json index = nlohmann::json::parse(in);
  // Erasing by key returns how many entries went, so a renamed sprite fails here and not as a
  // puzzling missing warning later. EXPECT is used because ASSERT cannot stand in a function that
  // returns a value.
  EXPECT_EQ(index["sprites"].erase(sprite), 1u) << sprite << " is not in the atlas";
  const auto dir = std::filesystem::path(::testing::TempDir()) / "atlas_less_one";
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // folder is returned.
  std::ofstream(dir / "atlas.json") << index.dump();
  return dir.string();
}

TEST(MapCheck, ASpriteMissingFromTheAtlasIsAWarning) {
  eng::SettingsStore::open("");
  eng::SpriteAtlas::instance().clear();
  const game::MapCheckResult r =
      game::checkMap(HOPLANDS_SOURCE_MAPS "/level1.tmx", 1, atlasWithout("finish_castle"));
  // Leaves no atlas short of one sprite for the tests that follow.
  eng::SpriteAtlas::instance().clear();
  // Missing sprites do not fail the map: ok stays true and the fault appears only among the
  // warnings.
  ASSERT_TRUE(r.ok) << r.json;
  const nlohmann::json j = nlohmann::json::parse(r.json);
  ASSERT_EQ(j["warnings"].size(), 1u) << j["warnings"];
  EXPECT_NE(j["warnings"][0].get<std::string>().find("no sprite named \"finish_castle\""), std::string::npos)
      << j["warnings"];
}

// An unreadable atlas would make every sprite look missing, so exactly one warning is expected for
// the whole map.
TEST(MapCheck, AnAtlasThatCannotBeReadIsSaidOnceNotPerSprite) {
  eng::SettingsStore::open("");
  eng::SpriteAtlas::instance().clear();
  const game::MapCheckResult r = game::checkMap(HOPLANDS_SOURCE_MAPS "/level1.tmx", 1, "/nonexistent/art");
  eng::SpriteAtlas::instance().clear();
  ASSERT_TRUE(r.ok) << r.json;
  const nlohmann::json j = nlohmann::json::parse(r.json);
  ASSERT_EQ(j["warnings"].size(), 1u) << j["warnings"];
  EXPECT_NE(j["warnings"][0].get<std::string>().find("sprites not checked"), std::string::npos);
}

}  // namespace
