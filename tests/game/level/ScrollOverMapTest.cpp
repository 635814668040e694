// The view over whole levels built from small maps through the level scene: where the camera goes
// as the player moves, for maps whose shape or bonus layer is out of the ordinary.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/storage/SettingsStore.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/scenes/GameScene.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/game/level/MapFixture.h"

namespace game {
namespace {

class ScrollOverMap : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::Entity* camera = nullptr;

  static void SetUpTestSuite() { eng::SpriteAtlas::instance().load(HOPLANDS_BUILT_ASSETS "/art"); }
  void SetUp() override { eng::SettingsStore::open(""); }
  void TearDown() override {
    eng::Time::setTimeScale(1);
    GameManager::Instance().Reset();
  }

  // A level `width` tiles wide: ground along the whole map, the player near its left end.
  void play(int width, const std::vector<MapLayer>& extra = {}) {
    std::vector<MapLayer> layers = {{"player", {{2, 10, 0, 0, {}}}},
                                    {"physics", {{0, 11, float(width), 3, {}}}}};
    layers.insert(layers.end(), extra.begin(), extra.end());
    LevelSource source;
    source.mapOverride =
        writeMap(::testing::UnitTest::GetInstance()->current_test_info()->name() + std::string(".tmx"),
                 tmxText(width, 14, layers));
    GameManager& g = GameManager::Instance();
    g.Reset();
    g.CurrentLevel = 2;
    GameScene::registerWith(engine, source);
    engine.loadSceneNow(GameScene::Name);
    camera = engine.scene()->findWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    for (int i = 0; i < 400 && !g.gameStarted; ++i) frames(1);
    ASSERT_TRUE(g.gameStarted);
    ASSERT_TRUE(g.playerController);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  // Puts the player at x on the ground and lets a few frames pass; the view's left edge then.
  float leftEdgeWithPlayerAt(float x) {
    GameManager& g = GameManager::Instance();
    g.playerController->rigid->setPosition({x, -3.5f});
    frames(10);
    return camera->position().x - g.cameraWidth * 0.5f;
  }
};

// A bonus layer that holds other markers but no "isHiddenBonus" one has no bonus area: the level
// scrolls to its right edge as if the layer were not there, and the map's author is told.
TEST_F(ScrollOverMap, ABonusLayerWithoutItsStartMarkerScrollsLikeAMapWithoutOne) {
  LogCapture log;
  play(60, {{"hidden_bonus_level", {{30, 10, 0, 0, {{"1", "spawn"}}}, {40, 10, 0, 0, {{"1", "enter"}}}}}});
  EXPECT_FLOAT_EQ(GameManager::Instance().mapBoundsMax, 60);
  EXPECT_EQ(log.count("isHiddenBonus"), 1);
  const float view = GameManager::Instance().cameraWidth;
  for (const float x : {5.0f, 12.0f, 13.0f, 20.0f, 35.0f, 59.0f}) {  // left to right: the left limit follows
    const float left = leftEdgeWithPlayerAt(x);
    EXPECT_NEAR(left, std::clamp(x - view * 0.5f, 0.0f, 60 - view), 0.01f)
        << "player at " << x << ": the view follows it and shows nothing beyond the map";
  }
}

// A map no wider than the view keeps it still on its left edge, wherever the player walks.
TEST_F(ScrollOverMap, AMapNarrowerThanTheViewHoldsTheViewStill) {
  for (const int width : {12, 20, 24}) {
    play(width);
    for (const float x : {1.0f, width * 0.5f, width - 1.0f})
      EXPECT_NEAR(leftEdgeWithPlayerAt(x), 0, 1e-3f) << width << " wide, player at " << x;
  }
}

}  // namespace
}  // namespace game
