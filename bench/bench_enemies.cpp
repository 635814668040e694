// One physics step of a level with 300 enemies of every kind (walkers, frogs, fliers, hoverers,
// chains, saws, spiders, falling blocks, shooting snowmen) on a long floor with walls every 12
// units: all of them under way, and the usual case where only those near the view have started.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteAtlas.h"
#include "game/entities/EntityLayers.h"
#include "game/entities/PhysicsColliderObject.h"
#include "game/level/GameManager.h"
#include "game/templates/EntityTemplates.h"
#include "game/templates/PlayerTemplates.h"

namespace {

constexpr int kEnemies = 300;
constexpr float kApart = 2;  // along the floor
constexpr float kPen = 12;   // a wall every 12 units keeps the walkers turning

// Slot and height above the floor, taken in turn.
const std::vector<std::pair<const char*, float>> kMix = {
    {"snailPrefab_Map1", 0},   {"turtlePrefab_Map1", 0},  {"mushroomPrefab_Map2", 0},
    {"hedgehogPrefab", 0},     {"crabPrefab", 0},         {"frogPrefab_Map1", 0},
    {"birdPrefab_Map3", 4},    {"verticalBirdPrefab", 3}, {"beePrefab", 3},
    {"chainPrefab", 4},        {"sawPrefab", 3},          {"spiderPrefab_Map1", 5},
    {"fallingBlockPrefab", 6}, {"cannonPrefab", 0},       {"seaFishPrefab_Map1", 0},
};

eng::Entity* box(eng::Scene& s, float x, float top, float w, float h) {
  eng::Entity* e = s.instantiate("physicsPrefab", {x, top, 0});
  auto* c = e->getComponent<eng::BoxCollider>();
  c->setSize({w, h});
  c->setOffset({w * 0.5f, -h * 0.5f});
  e->getComponent<game::PhysicsColliderObject>()->setEnemyObstaclesPositions();
  return e;
}

void buildLevel(eng::Scene& s, bool allStarted) {
  auto* world = s.addSystem<eng::PhysicsWorld>();
  world->setGravity({0, game::kLevelGravity});
  game::EntityLayers::apply(*world);
  const float length = kEnemies * kApart;
  eng::Entity* cam = s.createEntity("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->addComponent<eng::Camera2D>();
  cam->setPosition({allStarted ? length / 2 : 12, 0, 0});
  s.awaken(cam);
  game::GameManager& g = game::GameManager::Instance();
  g.cameraWidth = allStarted ? length * 2 : camera->viewWidth();
  g.mapBoundsMax = 100000;
  box(s, -10, 0, length + 20, 2);
  for (float x = 0; x < length; x += kPen) box(s, x, 1.5f, 0.5f, 1.5f);
  for (int i = 0; i < kEnemies; ++i) {
    const auto& [slot, above] = kMix[static_cast<size_t>(i) % kMix.size()];
    s.instantiate(slot, {1 + i * kApart, above, 0});
  }
}

void run(benchmark::State& state, bool allStarted) {
  eng::SpriteAtlas::instance().load(HOPLANDS_BUILT_ASSETS "/art");
  eng::Engine engine;
  game::registerEntityTemplates(engine.templates());
  engine.registerScene("level", [allStarted](eng::Scene& s) { buildLevel(s, allStarted); });
  engine.loadSceneNow("level");
  for (int i = 0; i < 100; ++i) engine.frame(0.02);
  int enemies = 0;
  engine.scene()->forEachEntity(
      [&](eng::Entity& e) { enemies += e.tag == "Enemy" && e.name != "EnemySensor"; });
  if (enemies < kEnemies * 9 / 10) state.SkipWithError("enemies were lost while warming up");
  for (auto _ : state) engine.frame(0.02);  // exactly one fixed step per frame
  state.counters["enemies"] = enemies;
  state.counters["entities"] = static_cast<double>(engine.scene()->entityCount());
}

void BM_EnemiesStepAllUnderWay(benchmark::State& state) { run(state, true); }
void BM_EnemiesStepNearTheView(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_EnemiesStepAllUnderWay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnemiesStepNearTheView)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
