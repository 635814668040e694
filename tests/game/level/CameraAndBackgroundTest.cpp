#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera2D.h"
#include "game/level/CameraFollowPlayer.h"
#include "game/level/GameBackground.h"
#include "game/level/GameManager.h"

namespace game {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::Entity* camera = nullptr;
  eng::Entity* player = nullptr;
  eng::Entity* far = nullptr;
  eng::Entity* near = nullptr;
  CameraFollowPlayer* follow = nullptr;

  void SetUp() override {
    GameManager& g = GameManager::Instance();
    g.Reset();
    g.mapBoundsMax = 200;
    engine.registerScene("level", [this](eng::Scene& s) {
      camera = s.createEntity("Main Camera");
      camera->addComponent<eng::Camera2D>()->orthographicSize = 7;
      follow = camera->addComponent<CameraFollowPlayer>();
      near = s.createEntity("near");
      far = s.createEntity("far");
      follow->background1 = near;
      follow->background2 = far;
      player = s.createEntity("player");
      follow->followedObject = player;
    });
    engine.loadSceneNow("level");
    eng::Time::setTimeScale(1);
    frame();
  }
  void frame() { engine.frame(1.0 / 60); }
  void playerTo(float x) { player->setPosition({x, 0, 0}); }
};

TEST_F(CameraTest, ViewIsNineteenByElevenAndStartsAtTheLeftEdge) {
  EXPECT_NEAR(follow->screenWidth, 24.18f, 0.005f);
  EXPECT_NEAR(GameManager::Instance().cameraWidth, 24.18f, 0.005f);
  EXPECT_FLOAT_EQ(GameManager::Instance().mapBoundsMin, 0);
  // The player at x = 0 keeps the camera at its start: the view's left edge on x = 0.
  EXPECT_NEAR(camera->position().x, 12.09f, 0.005f);
}

TEST_F(CameraTest, FollowsInsideTheScrollLimitsAndDragsTheLayers) {
  playerTo(30);
  frame();
  EXPECT_FLOAT_EQ(camera->position().x, 30);
  playerTo(31);
  frame();
  // The first move was a jump (17.9 units): the layers snapped to 30. One unit more drags them
  // back by their speeds.
  EXPECT_NEAR(near->position().x, 30 - 0.9f, 0.001f);
  EXPECT_NEAR(far->position().x, 30 - 0.5f, 0.001f);
  playerTo(500);
  frame();
  EXPECT_NEAR(camera->position().x, 200 - 12.09f, 0.005f);
}

TEST_F(CameraTest, AJumpOfMoreThanFiveUnitsSnapsBothLayersToTheCamera) {
  playerTo(16);  // 3.91 units: dragged
  frame();
  EXPECT_NEAR(near->position().x, -3.91f * 0.9f, 0.001f);
  playerTo(120);
  frame();
  EXPECT_FLOAT_EQ(near->position().x, 120);
  EXPECT_FLOAT_EQ(far->position().x, 120);
}

TEST_F(CameraTest, ALevelNarrowerThanTheViewPinsTheCameraAtTheLowerBoundFirst) {
  GameManager::Instance().mapBoundsMax = 20;  // upper bound 7.91 lies below the lower 12.09
  playerTo(5);
  frame();
  EXPECT_NEAR(camera->position().x, 12.09f, 0.005f);
  playerTo(15);
  frame();
  EXPECT_NEAR(camera->position().x, 20 - 12.09f, 0.005f);
}

TEST_F(CameraTest, StandsStillWhilePausedOrWithoutATarget) {
  eng::Time::setTimeScale(0);
  playerTo(50);
  frame();
  EXPECT_NEAR(camera->position().x, 12.09f, 0.005f);
  eng::Time::setTimeScale(1);
  follow->followedObject.reset();
  frame();
  EXPECT_NEAR(camera->position().x, 12.09f, 0.005f);
}

std::vector<std::string> named(const std::string& p) { return {p + "_near", p + "_far"}; }

class BackgroundChoice : public ::testing::TestWithParam<std::pair<int, std::string>> {};

TEST_P(BackgroundChoice, CastleEveryTenthLevelOtherwiseTheWorldsPair) {
  GameBackground bg;
  bg.world1 = named("w1");
  bg.world2 = named("w2");
  bg.world3 = named("w3");
  bg.world4 = named("w4");
  bg.castle = named("castle");
  bg.back1 = "scene_near";
  bg.back2 = "scene_far";
  GameManager::Instance().CurrentLevel = GetParam().first;
  bg.Start();
  EXPECT_EQ(bg.back1, GetParam().second + "_near");
  EXPECT_EQ(bg.normalBack2, GetParam().second + "_far");
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BackgroundChoice,
    ::testing::Values(std::make_pair(1, std::string("w1")), std::make_pair(10, std::string("castle")),
                      std::make_pair(20, std::string("castle")), std::make_pair(21, std::string("w2")),
                      std::make_pair(41, std::string("w3")), std::make_pair(79, std::string("w4")),
                      std::make_pair(80, std::string("castle")), std::make_pair(85, std::string("scene"))),
    [](const auto& p) { return "level" + std::to_string(p.param.first); });

TEST(GameBackground, BonusPairsAndBackAndTheSnapshotPair) {
  GameBackground bg;
  bg.world1 = named("w1");
  bg.bonus1 = named("under");
  bg.bonus2 = named("clouds");
  bg.bonus3 = named("water");
  GameManager::Instance().CurrentLevel = 3;
  bg.Start();
  bg.setBonusBackground(BonusLevelType::Water);
  EXPECT_EQ(bg.back1, "water_near");
  const auto snapshot = bg.GetSprites();
  bg.resetBackground();
  EXPECT_EQ(bg.back1, "w1_near");
  EXPECT_EQ(bg.back2, "w1_far");
  bg.setBonusBackground(BonusLevelType::Clouds);
  EXPECT_EQ(bg.back2, "clouds_far");
  bg.setBonusBackground(BonusLevelType::Underground);
  EXPECT_EQ(bg.back1, "under_near");
  // A restart from a checkpoint taken in the bonus area shows the bonus pair.
  GameBackground restarted;
  restarted.world1 = named("w1");
  restarted.Start();
  restarted.SetSprites(snapshot);
  EXPECT_EQ(restarted.back1, "water_near");
  EXPECT_EQ(restarted.back2, "water_far");
}

}  // namespace
}  // namespace game
