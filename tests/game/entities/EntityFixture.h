/*
 * Builds a playable level scene for entity tests and drives it frame by frame through the engine.
 * SetUp registers the templates and a "GameScene" builder; a test then fills in `content`,
 * `cameraX` and the player settings, and start() loads the scene, which calls build() and runs one
 * frame. After that frames(), runFor() and until() advance time. The GameManager singleton is
 * shared by all tests, so its state is reset before and after each one. Settings changed after
 * start() take effect only at the next start().
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "game/entities/EntityLayers.h"
#include "game/entities/PhysicsColliderObject.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/templates/EntityTemplates.h"
#include "game/templates/PlayerTemplates.h"
#include "game/ui/GameMenusController.h"

// A level scene through the real loop: the level's gravity, the enemy layers, a camera (view 24.2
// units wide) at `cameraX`, a bare HUD (so score and coins are credited), the entity templates, and
// whatever `content` builds; optionally the real player. Frames are 1/60 s.
class EntityFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  eng::Engine engine;
  game::GameManager& hub = game::GameManager::Instance();
  // Like `camera`, this points into the current scene: it is null before the first start() and
  // replaced by each later one.
  eng::PhysicsWorld* world = nullptr;
  eng::Entity* camera = nullptr;
  float cameraX = 0;
  std::function<void(eng::Scene&)> content;
  bool withPlayer = false;
  eng::Vec2 playerAt{2, 0};

  // The atlas is a singleton, so loading it once per suite serves every test in it.
  static void SetUpTestSuite() { eng::SpriteAtlas::instance().load(HOPLANDS_BUILT_ASSETS "/art"); }

  void SetUp() override {
    eng::SettingsStore::open("");
    resetHub();
    eng::Input::instance().reset();
    game::registerEntityTemplates(engine.templates());
    game::registerPlayerTemplates(engine.templates());
    // The lambda reads the fixture's fields when the scene loads, not here, so tests can set them
    // after SetUp and load again with other values.
    engine.registerScene("GameScene", [this](eng::Scene& s) { build(s); });
  }
  void TearDown() override {
    // The time scale is global; a test that ends paused would otherwise freeze the next one.
    eng::Time::setTimeScale(1);
    resetHub();
  }

  static void resetHub() {
    game::GameManager& g = game::GameManager::Instance();
    // These handles refer to objects of a scene that is finished, so they are cleared before
    // another test can follow them.
    g.player.reset();
    g.playerController.reset();
    g.gameMenusController.reset();
    g.MusicManager.reset();
    g.cameraWidth = g.mapBoundsMin = g.mapBoundsMax = 0;
    g.checkpointReached = false;
    g.score = g.scoreCheckpoint = 0;
    g.replaybuygem = false;
  }

  void build(eng::Scene& s) {
    // The physics world, its gravity and its layers come first, so that everything `content`
    // creates meets a finished world.
    world = s.addSystem<eng::PhysicsWorld>();
    world->setGravity({0, game::kLevelGravity});
    game::EntityLayers::apply(*world);
    camera = s.createEntity("Main Camera");
    camera->tag = "MainCamera";
    auto* cam = camera->addComponent<eng::Camera2D>();
    hub.cameraWidth = cam->viewWidth();
    hub.mapBoundsMax = 1000;
    camera->setPosition({cameraX, 0, 0});
    // Entities made with createEntity are awakened by hand, after their components and position
    // are set.
    s.awaken(camera);
    eng::Entity* hud = s.createEntity("HUD");
    hud->addComponent<game::GameMenusController>();
    s.awaken(hud);
    // Runs after the camera and HUD exist, and before the player, so the ground is in place when
    // the player appears.
    if (content) content(s);
    if (withPlayer) hub.player = s.instantiate("playerPrefab", {playerAt.x, playerAt.y, 0});
  }

  void start() {
    // Zeroed on each start(), so a test that loops over cases counts every case from nothing.
    hub.score = 0;
    engine.loadSceneNow("GameScene");
    frames(1);
  }

  eng::Scene& scene() { return *engine.scene(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame: 1.5 s gives 90 even if the division comes out a hair
  // under 90.
  void runFor(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }
  // Frames until pred holds, at most `limit`; the frames it took, or -1.
  int until(const std::function<bool()>& pred, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      // Checked before the frame runs, so 0 means the condition already held. Callers therefore
      // test for >= 0, not for a nonzero result.
      if (pred()) return i;
      engine.frame(kFrame);
    }
    // The last frame run has not been checked yet, so the condition gets one more look before -1
    // is returned.
    return pred() ? limit : -1;
  }
  void moveCamera(float x) { camera->setPosition({x, 0, 0}); }

  // A ground box as the level builder lays one out: top-left corner at (x, top), w wide, h high.
  static eng::Entity* groundBox(eng::Scene& s, float x, float top, float w, float h = 1) {
    eng::Entity* e = s.instantiate("physicsPrefab", {x, top, 0});
    auto* box = e->getComponent<eng::BoxCollider>();
    box->setSize({w, h});
    // The collider is centred on its offset: for w = 10 and h = 1 that is (5, -0.5), which puts
    // the top-left corner on the entity's position.
    box->setOffset({w * 0.5f, -h * 0.5f});
    // Has to follow the size and offset, since the markers are placed at the box's corners.
    e->getComponent<game::PhysicsColliderObject>()->setEnemyObstaclesPositions();
    return e;
  }
  // A plain solid wall, tagged "Physics", with no markers.
  static eng::Entity* wall(eng::Scene& s, eng::Vec2 center, eng::Vec2 size) {
    eng::Entity* e = s.createEntity("Wall");
    e->tag = "Physics";
    e->setPosition({center.x, center.y, 0});
    e->addComponent<eng::BoxCollider>()->setSize(size);
    s.awaken(e);
    return e;
  }
  static game::EnemyControllerBase* enemyAt(eng::Scene& s, const std::string& slot, float x, float y,
                                            std::function<void(game::EnemyControllerBase&)> tune = nullptr) {
    eng::Entity* e = s.instantiate(slot, {x, y, 0});
    auto* base = e->getComponent<game::EnemyControllerBase>();
    // Runs while the scene is still being built, before its first frame, so changed delays or
    // speeds apply from the start.
    if (tune) tune(*base);
    return base;
  }
  // Valid only after start() with `withPlayer` set.
  game::PlayerController& player() { return *hub.playerController; }
  int score() const { return hub.score; }
  static float vx(const game::EnemyControllerBase& e) { return e.rigid->velocity().x; }
  int countNamed(const std::string& name) {
    int n = 0;
    // Entities already marked for destruction are left out, so a removed enemy stops counting even
    // while it is still listed.
    scene().forEachEntity([&](eng::Entity& e) { n += e.name == name && !e.destroyRequested(); });
    return n;
  }
};
