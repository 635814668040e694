#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/storage/SettingsStore.h"
#include "game/level/CameraFollowPlayer.h"
#include "game/level/GameBackground.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/services/ToastController.h"
#include "game/templates/AudioTemplates.h"
#include "game/templates/PlayerTemplates.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/LevelInterface.h"

// A small level scene through the real loop: flat ground of 1x1 boxes tagged "Physics" (top at
// y = 0), a camera, the player from its real template, and optionally the interface and the music
// manager. Frames are 1/60 s; keys and pointers go in through the engine's Input at frame start.
class PlayerFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  struct Options {
    int level = 1;
    float groundFrom = -2, groundTo = 80;  // x range of the ground boxes
    eng::Vec2 spawn{4, 0};
    bool interface = false;  // HUD, panels, "Get Ready" overlay
    bool music = false;      // the music manager (recording audio device)
    bool follow = false;     // the level camera's follow and background components
    float mapWidth = 200;
  };

  eng::Engine engine;
  game::GameManager& hub = game::GameManager::Instance();
  eng::Input& input = eng::Input::instance();
  eng::PhysicsWorld* world = nullptr;
  Options options;
  // Extra scene content, built after the ground and before the player.
  std::function<void(eng::Scene&)> extraContent;
  std::vector<std::pair<SDL_Scancode, bool>> pendingKeys;
  std::vector<eng::PointerEvent> pendingPointers;

  static void SetUpTestSuite() { eng::SpriteAtlas::instance().load(HOPLANDS_BUILT_ASSETS "/art"); }

  void SetUp() override {
    eng::SettingsStore::open("");
    resetHub();
    input.reset();
    engine.beginFrameHook = [this] {
      input.beginFrame();
      for (auto& [key, down] : pendingKeys) down ? input.pressKey(key) : input.releaseKey(key);
      for (auto& p : pendingPointers) input.pushPointer(p);
      pendingKeys.clear();
      pendingPointers.clear();
    };
    game::registerPlayerTemplates(engine.templates());
    game::registerAudioTemplates(engine.templates());
    game::registerToastTemplate(engine.templates());
    engine.registerScene("GameScene", [this](eng::Scene& s) { buildScene(s); });
  }

  void TearDown() override {
    eng::Time::setTimeScale(1);
    input.reset();
    eng::AudioDevice::instance().useSilent();
    resetHub();
  }

  static void resetHub() {
    game::GameManager& g = game::GameManager::Instance();
    g.mapBoundsMin = g.mapBoundsMax = g.cameraWidth = g.mapWidth = 0;
    g.player.reset();
    g.playerController.reset();
    g.gameMenusController.reset();
    g.MusicManager.reset();
    g.GameGUICanvas.reset();
    g.CurrentLevel = 80;
    g.gameStarted = false;
    g.checkpointReached = false;
    g.checkpointPosition = {};
    g.checkpointBackgroundSprites.clear();
    g.audioClipCheckpoint.clear();
    g.scoreCheckpoint = g.score = g.maxScore = 0;
    g.posreplay = {};
    g.replaybuygem = false;
  }

  // Loads the level scene and runs its first frame.
  void start() {
    hub.CurrentLevel = options.level;
    if (options.music) {
      eng::AudioDevice::instance().setClipFolder(HOPLANDS_BUILT_ASSETS "/audio");
      eng::AudioDevice::instance().useRecording();
    }
    engine.loadSceneNow("GameScene");
    frames(1);
  }

  void buildScene(eng::Scene& s) {
    world = s.addSystem<eng::PhysicsWorld>();
    world->setGravity({0, game::kLevelGravity});
    eng::Entity* cam = s.createEntity("Main Camera");
    cam->tag = "MainCamera";
    auto* c = cam->addComponent<eng::Camera2D>();
    hub.cameraWidth = c->viewWidth();
    hub.mapBoundsMax = options.mapWidth;
    hub.mapWidth = options.mapWidth;
    cam->setPosition({hub.cameraWidth * 0.5f, 0, 0});
    if (options.follow) {
      cam->addComponent<game::CameraFollowPlayer>();
      auto* bg = cam->addComponent<game::GameBackground>();
      bg->world1 = {"bg_w1_near", "bg_w1_far"};
      bg->bonus3 = {"bg_water_near", "bg_water_far"};
    }
    s.awaken(cam);
    for (float x = options.groundFrom; x < options.groundTo; x += 1) ground(s, {x + 0.5f, -0.5f}, {1, 1});
    if (options.music) s.instantiate("GameMusicManager", {0, 0});
    if (options.interface) game::buildLevelInterface(s);
    if (extraContent) extraContent(s);
    hub.player = s.instantiate("playerPrefab", {options.spawn.x, options.spawn.y, 0});
  }

  static eng::Entity* ground(eng::Scene& s, eng::Vec2 center, eng::Vec2 size, const char* tag = "Physics") {
    eng::Entity* e = s.createEntity("Ground");
    e->tag = tag;
    e->setPosition({center.x, center.y, 0});
    e->addComponent<eng::BoxCollider>()->setSize(size);
    s.awaken(e);
    return e;
  }

  eng::Scene& scene() { return *engine.scene(); }
  game::PlayerController& player() { return *hub.playerController; }
  eng::Rigidbody& body() { return *player().rigid; }
  eng::Vec3 pos() { return player().entity().position(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  void runFor(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }
  // Frames until pred holds (at most `limit`); the number of frames it took, or -1.
  int until(const std::function<bool()>& pred, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (pred()) return i;
      engine.frame(kFrame);
    }
    return pred() ? limit : -1;
  }
  void press(SDL_Scancode k) { pendingKeys.push_back({k, true}); }
  void release(SDL_Scancode k) { pendingKeys.push_back({k, false}); }
  void tap(SDL_Scancode k) {
    press(k);
    frames(1);
    release(k);
    frames(1);
  }
  void pointer(eng::PointerEvent::Phase phase, eng::Vec2 screen, int id = 1) {
    eng::PointerEvent e;
    e.phase = phase;
    e.pointerId = id;
    e.x = screen.x;
    e.y = screen.y;
    pendingPointers.push_back(e);
  }
  // With the interface: past the "Get Ready" overlay, which holds the game still at first.
  void play() {
    if (options.interface) {
      ASSERT_GE(until([&] { return hub.gameStarted; }, 400), 0);
    }
  }
  // Lets the player settle on the ground after its creation.
  void settle() {
    until([&] { return player().feetContact > 0 && body().velocity().y == 0; }, 120);
  }
};
