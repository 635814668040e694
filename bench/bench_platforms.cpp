// One physics step of a level with 50 horizontal platforms under way, each carrying nothing, and
// the same with the player standing on one of them.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteAtlas.h"
#include "game/entities/MovingPlatformHorizontal.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/templates/EntityTemplates.h"
#include "game/templates/PlayerTemplates.h"

namespace {

constexpr int kPlatforms = 50;
// Wider than the distance of 8 that buildLevel gives each platform.
constexpr float kApart = 12;

void buildLevel(eng::Scene& s, bool rider) {
  auto* world = s.addSystem<eng::PhysicsWorld>();
  world->setGravity({0, game::kLevelGravity});
  eng::Entity* cam = s.createEntity("Main Camera");
  cam->tag = "MainCamera";
  cam->addComponent<eng::Camera2D>();
  // The camera sits at x = 300, the middle of the 600 units set aside for the platforms, and the
  // width of 1200 set below reaches well past both ends.
  cam->setPosition({kPlatforms * kApart / 2, 0, 0});
  s.awaken(cam);
  game::GameManager::Instance().cameraWidth = kPlatforms * kApart * 2;  // all of them start
  game::GameManager::Instance().mapBoundsMax = 10000;
  for (int i = 0; i < kPlatforms; ++i) {
    // Templates are found by this exact string, so its spelling has to match the registered name.
    eng::Entity* p = s.instantiate("horizontalPlatofrmPrefab", {i * kApart, 2, 0});
    p->getComponent<game::MovingPlatformHorizontal>()->distance = 8;
  }
  // The player starts over the first platform, a quarter unit above its y of 2, and drops onto it
  // during the warm-up frames in run.
  if (rider) game::GameManager::Instance().player = s.instantiate("playerPrefab", {0, 2.25f, 0});
}

// Both template sets are registered before the scene loads, because buildLevel instantiates from
// them by name.
void run(benchmark::State& state, bool rider) {
  eng::SpriteAtlas::instance().load(HOPLANDS_BUILT_ASSETS "/art");
  eng::Engine engine;
  game::registerEntityTemplates(engine.templates());
  game::registerPlayerTemplates(engine.templates());
  engine.registerScene("level", [rider](eng::Scene& s) { buildLevel(s, rider); });
  engine.loadSceneNow("level");
  // 0.6 simulated seconds, untimed, for the platforms to get going and the player to land.
  for (int i = 0; i < 30; ++i) engine.frame(0.02);
  if (rider) {
    // Without ground contact the rider case would time a falling player. After SkipWithError the
    // timed loop below runs no iterations, so the wrong number is never reported.
    const game::PlayerController* pc = game::GameManager::Instance().playerController.get();
    if (!pc || pc->feetContact == 0) state.SkipWithError("the player is not standing on the platform");
  }
  for (auto _ : state) engine.frame(0.02);  // exactly one fixed step per frame
  state.counters["entities"] = static_cast<double>(engine.scene()->entityCount());
}

void BM_PlatformsStepEmpty(benchmark::State& state) { run(state, false); }
void BM_PlatformsStepOneRider(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_PlatformsStepEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlatformsStepOneRider)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
