// The player's cost per physics step: its own step rules alone, a whole step of a small scene with a
// walking player (rules, Box2D, contacts), and one frame of level 1 headless without drawing.
#include <benchmark/benchmark.h>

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
#include "engine/storage/SettingsStore.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/scenes/GameLaunch.h"
#include "game/templates/PlayerTemplates.h"

namespace {

// Flat ground of 1x1 boxes over 400 units and the player from its template.
void buildFlat(eng::Scene& s) {
  s.addSystem<eng::PhysicsWorld>()->setGravity({0, game::kLevelGravity});
  eng::Entity* cam = s.createEntity("Main Camera");
  cam->tag = "MainCamera";
  auto* c = cam->addComponent<eng::Camera2D>();
  game::GameManager& g = game::GameManager::Instance();
  g.cameraWidth = c->viewWidth();
  g.mapBoundsMax = 400;
  s.awaken(cam);
  for (int x = 0; x < 400; ++x) {
    eng::Entity* e = s.createEntity("Ground");
    e->tag = "Physics";
    e->setPosition({x + 0.5f, -0.5f, 0});
    e->addComponent<eng::BoxCollider>();
    s.awaken(e);
  }
  g.player = s.instantiate("playerPrefab", {3, 0, 0});
}

struct FlatLevel {
  eng::Engine engine;
  FlatLevel() {
    eng::SettingsStore::open("");
    eng::SpriteAtlas::instance().load(HOPLANDS_BUILT_ASSETS "/art");
    game::registerPlayerTemplates(engine.templates());
    engine.registerScene("GameScene", buildFlat);
    engine.loadSceneNow("GameScene");
    engine.frame(0.02);
    player().StartWalk(false);
  }
  game::PlayerController& player() { return *game::GameManager::Instance().playerController; }
  // Back to the start before the walk runs out of ground.
  void rewindIfFar() {
    if (player().entity().position().x > 350) {
      player().rigid->setPosition({3, 0.02f});
      game::GameManager::Instance().mapBoundsMin = 0;
    }
  }
};

void BM_PlayerStepRules(benchmark::State& state) {
  FlatLevel level;
  game::PlayerController& p = level.player();
  for (auto _ : state) {
    p.FixedUpdate();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlayerStepRules);

void BM_WalkingPlayerPhysicsStep(benchmark::State& state) {
  FlatLevel level;
  for (auto _ : state) {
    level.engine.frame(0.02);  // exactly one fixed step
    level.rewindIfFar();
  }
}
BENCHMARK(BM_WalkingPlayerPhysicsStep);

// Level 1 past its "Get Ready" overlay, walking right; frames of 1/60 s with no renderer.
void BM_Level1Frame(benchmark::State& state) {
  eng::SettingsStore::open("");
  eng::SpriteAtlas::instance().load(HOPLANDS_BUILT_ASSETS "/art");
  eng::Engine engine;
  engine.beginFrameHook = [] { eng::Input::instance().beginFrame(); };
  game::launchGame(engine, {1, ""});
  for (int i = 0; i < 150; ++i) engine.frame(1.0 / 60);
  eng::Input::instance().pressKey(SDL_SCANCODE_RIGHT);
  engine.beginFrameHook = nullptr;  // keep the key down as held, without new presses
  for (auto _ : state) engine.frame(1.0 / 60);
  state.counters["playerX"] =
      game::GameManager::Instance().player ? game::GameManager::Instance().player->position().x : -1;
  eng::Input::instance().reset();
}
BENCHMARK(BM_Level1Frame)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
