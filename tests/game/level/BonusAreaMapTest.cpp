// Bonus areas built from small maps through the level scene: a sound one opens its pipe, a broken
// one closes its ways in with one log line (and one --check-map warning) while the rest plays.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/storage/SettingsStore.h"
#include "game/level/GameManager.h"
#include "game/level/MapCheck.h"
#include "game/level/MapLoader.h"
#include "game/scenes/GameScene.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/game/level/MapFixture.h"

namespace game {
namespace {

using Props = std::vector<std::pair<std::string, std::string>>;

// A marker is a point without size, and its kind is the value of its first property, named "1".
MapObject marker(float x, float y, const std::string& kind) { return {x, y, 0, 0, Props{{"1", kind}}}; }

// A 60-wide level: the course up to x 40, the area beyond; the pipe at 10, the way back at 50.
std::vector<MapLayer> level(std::vector<MapObject> bonus) {
  // Object ids run on through the layers in this order: player 1, physics 2, coin 3, so the bonus
  // objects start at 4.
  return {{"player", {{2, 10, 0, 0, {}}}},
          {"physics", {{0, 11, 60, 3, {}}}},
          {"coins", {{5, 8, 0, 0, {}}}},
          {"hidden_bonus_level", std::move(bonus)}};
}

// The object at x 40 starts the area and ends the course. The exit at 55 lies inside the area and
// the spawn at 20 back in the course; without either of them there is no way back out.
std::vector<MapObject> soundArea() {
  return {{40, 0, 0, 0, Props{{"1", "isHiddenBonus"}, {"2", "under"}}},
          marker(10, 11, "enter"),
          marker(44, 2, "fall"),
          marker(55, 11, "exit"),
          marker(20, 11, "spawn")};
}

class BonusAreaMap : public ::testing::Test {
 protected:
  eng::Engine engine;

  static void SetUpTestSuite() { eng::SpriteAtlas::instance().load(HOPLANDS_BUILT_ASSETS "/art"); }
  void SetUp() override { eng::SettingsStore::open(""); }
  // The time scale and the hub outlive each test, so both are put back for the next one.
  // CurrentLevel stays at 2, since Reset does not touch it.
  void TearDown() override {
    eng::Time::setTimeScale(1);
    GameManager::Instance().Reset();
  }

  // Each map is 60 by 14 tiles, which is what puts x 70 and y -3 outside it in the broken cases.
  std::string write(const std::string& name, const std::vector<MapLayer>& layers) {
    return writeMap(name + ".tmx", tmxText(60, 14, layers));
  }

  // Loads the map as level 2 and runs one frame before handing out the loader. The loader belongs
  // to the scene, so the reference must not be used after the next call.
  const MapLoader& play(const std::string& path) {
    LevelSource source;
    source.mapOverride = path;
    GameManager::Instance().Reset();
    GameManager::Instance().CurrentLevel = 2;
    GameScene::registerWith(engine, source);
    engine.loadSceneNow(GameScene::Name);
    engine.frame(1.0 / 60);
    return *engine.scene()->find("MapLoader")->getComponent<MapLoader>();
  }

  // A slot that was never created has no entry in the map and counts as 0.
  static int created(const MapLoader& l, const std::string& slot) {
    auto it = l.created.find(slot);
    return it == l.created.end() ? 0 : it->second;
  }

  // Checks the same file for the same level number as play(), so the log and the warnings can be
  // compared.
  static nlohmann::json lint(const std::string& path) {
    return nlohmann::json::parse(checkMap(path, 2, HOPLANDS_BUILT_ASSETS "/art").json);
  }
};

TEST_F(BonusAreaMap, ASoundAreaOpensItsPipeAndWarnsOfNothing) {
  const std::string path = write("sound", level(soundArea()));
  LogCapture log;
  const MapLoader& loader = play(path);
  EXPECT_TRUE(GameManager::Instance().bonusAreaPlayable);
  EXPECT_EQ(created(loader, "bonusEnterPrefab"), 1);
  EXPECT_EQ(log.count("hidden_bonus_level"), 0);
  EXPECT_EQ(lint(path)["warnings"], nlohmann::json::array());
}

TEST_F(BonusAreaMap, ABrokenAreaClosesItsPipeWithOneLineAndOneWarningAndTheLevelPlays) {
  struct Case {
    const char* name;
    std::vector<MapObject> bonus;
    const char* says;
  };
  // Looking at the front property needs no check for an empty list, because every object of
  // soundArea() has at least one.
  auto without = [](const std::string& kind) {
    std::vector<MapObject> m = soundArea();
    std::erase_if(m, [&](const MapObject& o) { return o.props.front().second == kind; });
    return m;
  };
  auto movedOut = [](const std::string& kind, float x, float y) {
    std::vector<MapObject> m = soundArea();
    for (MapObject& o : m)
      if (o.props.front().second == kind) o.x = x, o.y = y;
    return m;
  };
  // Each text is looked for both in the log and in the warning. The "fall" point is object 6
  // because it is the third bonus object and those ids start at 4.
  const std::vector<Case> cases = {
      {"no_exit", without("exit"), "has no way back out"},
      {"no_spawn", without("spawn"), "has no way back out"},
      {"no_fall", without("fall"), "no \"fall\" point"},
      {"fall_outside", movedOut("fall", 70, 2), "\"fall\" point object 6 at (70, 2) lies outside the map"},
      {"spawn_above", movedOut("spawn", 20, -3), "\"spawn\" point object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = write(c.name, level(c.bonus));
    // A new capture for each case, made before the level loads, keeps the counts to this map's
    // lines.
    LogCapture log;
    const MapLoader& loader = play(path);
    EXPECT_FALSE(GameManager::Instance().bonusAreaPlayable);
    EXPECT_EQ(created(loader, "bonusEnterPrefab"), 0);
    EXPECT_EQ(log.count("hidden_bonus_level"), 1);
    EXPECT_EQ(log.count(c.says), 1);
    // The rest of the level is there: the coin, the player, the course's right limit.
    EXPECT_EQ(created(loader, "coinPrefab"), 1);
    EXPECT_TRUE(GameManager::Instance().playerController);
    // The right limit is the x of the object that starts the area, not the map's width of 60.
    EXPECT_FLOAT_EQ(GameManager::Instance().mapBoundsMax, 40);
    const nlohmann::json j = lint(path);
    // A broken bonus area is only a warning, so the map as a whole still passes.
    EXPECT_EQ(j["ok"], true);
    ASSERT_EQ(j["warnings"].size(), 1u) << j["warnings"].dump(1);
    EXPECT_NE(j["warnings"][0].get<std::string>().find(c.says), std::string::npos) << j["warnings"][0];
  }
}

}  // namespace
}  // namespace game
