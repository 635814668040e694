/*
 * Checks how the camera follows the player and how the background layers move and choose their
 * pictures. The first tests use bare entities, so positions follow from plain arithmetic: the
 * camera is held between the map bounds, and its movement drags each layer back by a share of the
 * distance or snaps it after a jump. GameBackground is then driven by hand, with Start() picking
 * the level's pair before bonus areas or snapshots replace it. The last tests join both in the
 * real level scene. All of them share the process-wide GameManager, which each sets up for itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/BackgroundSpriteMove.h"
#include "game/level/CameraFollowPlayer.h"
#include "game/level/GameBackground.h"
#include "game/level/GameManager.h"
#include "game/scenes/GameScene.h"

namespace game {
namespace {

// A scene with only a camera, two layers and a target. The layers are not children of the camera
// here, so their positions are world positions and begin at 0.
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
    // Reset() leaves mapBoundsMax alone, so a value from an earlier test would remain without this
    // line.
    g.mapBoundsMax = 200;
    engine.registerScene("level", [this](eng::Scene& s) {
      camera = s.createEntity("Main Camera");
      // Half the height of the view: 14 units high at 19:11 gives 14 * 19 / 11 = 24.18 wide, so
      // the camera stops 12.09 from either edge of the map.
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
    // The first frame puts the camera at its lower bound of 12.09, the start that the distances in
    // the tests are counted from.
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
  // At the right end the view's edge stops on the map bound: 200 - 12.09 = 187.91, however far the
  // player goes.
  EXPECT_NEAR(camera->position().x, 200 - 12.09f, 0.005f);
}

TEST_F(CameraTest, AJumpOfMoreThanFiveUnitsSnapsBothLayersToTheCamera) {
  // The camera starts at 12.09, so it moves 16 - 12.09 = 3.91, which is below the limit of five.
  // The near layer goes from 0 to -3.52.
  playerTo(16);  // 3.91 units: dragged
  frame();
  EXPECT_NEAR(near->position().x, -3.91f * 0.9f, 0.001f);
  // The camera now moves 104 units. Both layers land on its x exactly, and the drag gathered
  // before is dropped.
  playerTo(120);
  frame();
  EXPECT_FLOAT_EQ(near->position().x, 120);
  EXPECT_FLOAT_EQ(far->position().x, 120);
}

// The targets lie on both sides of the lower bound. The lower bound has to win when the two cross;
// applying the upper one last would put the camera at 7.91, and std::clamp is undefined for
// crossed bounds.
TEST_F(CameraTest, ALevelNarrowerThanTheViewKeepsTheCameraAtTheLowerBound) {
  GameManager::Instance().mapBoundsMax = 20;  // upper bound 7.91 lies below the lower 12.09
  for (const float x : {5.0f, 15.0f, 19.0f, 5.0f}) {
    playerTo(x);
    frame();
    EXPECT_NEAR(camera->position().x, 12.09f, 0.005f) << x;
  }
}

TEST_F(CameraTest, StandsStillWhilePausedOrWithoutATarget) {
  eng::Time::setTimeScale(0);
  playerTo(50);
  frame();
  EXPECT_NEAR(camera->position().x, 12.09f, 0.005f);
  // The time scale is restored before the target is cleared, so the missing target is the only
  // thing left that can hold the camera. The player still stands at 50 and would otherwise pull it
  // there.
  eng::Time::setTimeScale(1);
  follow->followedObject.reset();
  frame();
  EXPECT_NEAR(camera->position().x, 12.09f, 0.005f);
}

// Physics steps at 50 a second under 60 frames a second: the layers must slide every frame by the
// same amount, not jump once per step (a visible judder of the whole background).
TEST(CameraSmoothness, LayersSlideEvenlyEveryFrameBehindAMovingBody) {
  GameManager& g = GameManager::Instance();
  g.Reset();
  // The runner goes from 30 to about 45 in the 90 frames, so the right limit never stops the
  // camera and the slide stays even.
  g.mapBoundsMax = 500;
  eng::Engine engine;
  eng::Entity* nearLayer = nullptr;
  eng::Entity* camera = nullptr;
  engine.registerScene("level", [&](eng::Scene& s) {
    s.addSystem<eng::PhysicsWorld>()->setGravity({0, 0});
    camera = s.createEntity("Main Camera");
    camera->addComponent<eng::Camera2D>();
    auto* follow = camera->addComponent<CameraFollowPlayer>();
    // As a child of the camera, the layer shows its drag alone in its local position, without the
    // camera's own movement.
    nearLayer = s.createEntity("near", camera);
    follow->background1 = nearLayer;
    eng::Entity* runner = s.createEntity("runner");
    runner->setPosition({30, 0, 0});
    auto* body = runner->addComponent<eng::Rigidbody>();
    body->setBodyType(eng::Rigidbody::BodyType::Kinematic);
    body->setVelocity({10, 0});
    runner->addComponent<eng::BoxCollider>();
    follow->followedObject = runner;
  });
  engine.loadSceneNow("level");
  for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);  // past the first jump to the runner
  float last = nearLayer->localPosition().x;
  // Following the raw physics steps would move the layer by 0.2 * 0.9 = 0.18 on five frames and by
  // 0 on the sixth. The tolerance of 0.01 rejects both.
  for (int i = 0; i < 60; ++i) {
    engine.frame(1.0 / 60);
    const float now = nearLayer->localPosition().x;
    // 10 units/s dragged at 0.9: 0.15 units a frame.
    EXPECT_NEAR(now - last, -0.15f, 0.01f) << "frame " << i;
    last = now;
  }
}

// Pictures come in pairs with the near one first, the order in which back1 and back2 take them.
std::vector<std::string> named(const std::string& p) { return {p + "_near", p + "_far"}; }

// The level number and the name prefix of the pair it should show.
class BackgroundChoice : public ::testing::TestWithParam<std::pair<int, std::string>> {};

// Start() is called directly, without a scene. The names given to back1 and back2 beforehand stand
// for the pair set in the scene, which remains when no world matches.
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

// Worlds are bands of twenty levels and a castle level beats its band: 20 belongs to the first
// world but shows the castle, and 21 begins the second. Level 85 is past the last band and keeps
// the scene's pair.
INSTANTIATE_TEST_SUITE_P(
    Levels, BackgroundChoice,
    ::testing::Values(std::make_pair(1, std::string("w1")), std::make_pair(10, std::string("castle")),
                      std::make_pair(20, std::string("castle")), std::make_pair(21, std::string("w2")),
                      std::make_pair(41, std::string("w3")), std::make_pair(79, std::string("w4")),
                      std::make_pair(80, std::string("castle")), std::make_pair(85, std::string("scene"))),
    [](const auto& p) { return "level" + std::to_string(p.param.first); });

// Start() remembers the level's own pair, and resetBackground() returns to it after a bonus area.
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
  // The snapshot is taken while the water pair shows, and the later switches must not change it.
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
  // The snapshot has to be applied after Start(), which would otherwise put the level's own pair
  // over it.
  restarted.SetSprites(snapshot);
  EXPECT_EQ(restarted.back1, "water_near");
  EXPECT_EQ(restarted.back2, "water_far");
}

// The level scene's own camera and background layers, through the real loop. No map is found, so
// the level itself stays empty; a bare entity stands in for the player.
class SceneBackgrounds : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::Entity* camera = nullptr;
  eng::Entity* player = nullptr;
  CameraFollowPlayer* follow = nullptr;

  static void SetUpTestSuite() { eng::SpriteAtlas::instance().load(HOPLANDS_BUILT_ASSETS "/art"); }

  // Builds the real level scene and adds a target for the camera. It returns void because
  // ASSERT_NE needs that, and a failed assertion leaves only this helper, not the test that called
  // it.
  void start(int level) {
    GameManager& g = GameManager::Instance();
    g.Reset();
    g.CurrentLevel = level;
    LevelSource nowhere;
    nowhere.mapsFolder = "/nonexistent-hoplands-maps";
    // The source is captured by value because the engine keeps this function after start() has
    // returned.
    engine.registerScene("GameScene", [nowhere](eng::Scene& s) { GameScene::buildLevel(s, nowhere); });
    engine.loadSceneNow("GameScene");
    eng::Time::setTimeScale(1);
    camera = engine.scene()->findWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    follow = camera->getComponent<CameraFollowPlayer>();
    player = engine.scene()->createEntity("player");
    follow->followedObject = player;
    frames(1);
    // The wide bound lets the walks reach x 400 without the camera stopping at the right limit.
    g.mapBoundsMax = 1000;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  static std::vector<eng::Entity*> copies(eng::Entity* root) { return root->children(); }
  // A renderer without a sprite gives an empty name, so a comparison fails instead of reading
  // through null.
  static std::string shown(eng::Entity* copy) {
    const eng::Sprite* s = copy->getComponent<eng::SpriteRenderer>()->sprite();
    return s ? s->name : "";
  }
  // Whether the two copies of a layer together cover the whole view.
  bool covers(eng::Entity* root) const {
    const float half = follow->screenWidth * 0.5f, cx = camera->position().x;
    float lo = 1e9f, hi = -1e9f;
    for (eng::Entity* c : root->children()) {
      const float w = BackgroundSpriteMove::spriteWidth(c);
      lo = std::min(lo, c->position().x - w * 0.5f);
      hi = std::max(hi, c->position().x + w * 0.5f);
    }
    const auto kids = root->children();
    // The outer edges alone could hide a hole in the middle, so the centres may be at most one
    // picture width apart. The small extra allows for float rounding.
    const float gap = std::fabs(kids[0]->position().x - kids[1]->position().x);
    return lo <= cx - half && hi >= cx + half && gap <= BackgroundSpriteMove::spriteWidth(kids[0]) + 1e-3f;
  }
};

TEST_F(SceneBackgrounds, TheNearLayerShowsTheFirstPictureOfThePairAndIsDraggedFaster) {
  start(21);
  // Both references are checked first, as the loops below read through them.
  ASSERT_TRUE(follow->background1 && follow->background2);
  for (eng::Entity* root : {follow->background1.get(), follow->background2.get()}) {
    EXPECT_EQ(root->parent(), camera) << "the layers hang under the camera";
    ASSERT_EQ(copies(root).size(), 2u);
  }
  for (eng::Entity* c : copies(follow->background1.get())) {
    EXPECT_TRUE(c->getComponent<BackgroundSpriteMove>()->isForeground);
    EXPECT_EQ(shown(c), "bg_w2_near");
  }
  for (eng::Entity* c : copies(follow->background2.get())) {
    EXPECT_FALSE(c->getComponent<BackgroundSpriteMove>()->isForeground);
    EXPECT_EQ(shown(c), "bg_w2_far");
  }
  const auto nearCopy = copies(follow->background1.get())[0];
  const auto farCopy = copies(follow->background2.get())[0];
  EXPECT_GT(nearCopy->getComponent<eng::SpriteRenderer>()->sortingOrder,
            farCopy->getComponent<eng::SpriteRenderer>()->sortingOrder)
      << "the near picture is drawn over the far one";
  EXPECT_GT(follow->backgroundSpeed, follow->foregroundSpeed)
      << "under the camera, background1 keeps up with the world better: it is the near layer";
  // A bonus area's pair shows on the layers the frame after the switch.
  camera->getComponent<GameBackground>()->setBonusBackground(BonusLevelType::Water);
  frames(1);
  EXPECT_EQ(shown(nearCopy), "bg_water_near");
  EXPECT_EQ(shown(farCopy), "bg_water_far");
}

TEST_F(SceneBackgrounds, TwinCopiesLeapfrogSoTheViewIsAlwaysCoveredBothWays) {
  start(1);
  // Each picture must be wider than the view. Otherwise two copies could not cover it while one is
  // moving to the other side.
  ASSERT_GT(BackgroundSpriteMove::spriteWidth(copies(follow->background1.get())[0]), follow->screenWidth);
  // Checks both layers after every step, in either direction, and stops at the first gap so that
  // one fault does not report hundreds of failures.
  auto walk = [&](float from, float to, float step) {
    for (float x = from; step > 0 ? x <= to : x >= to; x += step) {
      player->setPosition({x, 0, 0});
      frames(1);
      if (!covers(follow->background1.get()) || !covers(follow->background2.get())) {
        ADD_FAILURE() << "a gap in the background with the camera at " << camera->position().x;
        return;
      }
    }
  };
  walk(0, 400, 0.25f);
  // Starts where the last walk ended, so turning round causes no jump that would snap the layers
  // and hide a gap.
  walk(400, 100, -0.25f);
  walk(100, 300, 4.5f);  // the fastest drag, just under a jump
}

}  // namespace
}  // namespace game
