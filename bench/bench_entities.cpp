// One physics step of a busy level: 200 walking enemies (snails, turtles, hedgehogs, crabs) and 300
// blocks (bonus, hidden, bricks, crumbling) over 60 pieces of ground with their markers, all in view.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteAtlas.h"
#include "game/entities/EntityLayers.h"
#include "game/entities/PhysicsColliderObject.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/level/GameManager.h"
#include "game/templates/EntityTemplates.h"
#include "game/templates/PlayerTemplates.h"

namespace {

// The level is built through the game's own templates, run until its enemies walk, and then timed
// frame by frame. The constants set the load and the length of the floor, 60 pieces of 10 units,
// and the spacing of blocks and enemies is chosen to fit those 600 units. Changing one count means
// checking the others.
constexpr int kEnemies = 200;
constexpr int kBlocks = 300;
constexpr int kGroundPieces = 60;
constexpr float kPieceWidth = 10;

void buildLevel(eng::Scene& s) {
  auto* world = s.addSystem<eng::PhysicsWorld>();
  world->setGravity({0, game::kLevelGravity});
  game::EntityLayers::apply(*world);
  eng::Entity* cam = s.createEntity("Main Camera");
  cam->tag = "MainCamera";
  cam->addComponent<eng::Camera2D>();
  cam->setPosition({kGroundPieces * kPieceWidth / 2, 0, 0});
  s.awaken(cam);
  // Twice the floor's length, 1200 units, around a camera at its middle, 300.
  game::GameManager::Instance().cameraWidth = kGroundPieces * kPieceWidth * 2;  // everything in view
  for (int i = 0; i < kGroundPieces; ++i) {
    eng::Entity* g = s.instantiate("physicsPrefab", {i * kPieceWidth, 0, 0});
    auto* box = g->getComponent<eng::BoxCollider>();
    box->setSize({kPieceWidth, 1});
    // Puts the left edge at the entity's x and the top at height 0: piece 3 covers 30 to 40.
    box->setOffset({kPieceWidth / 2, -0.5f});
    g->getComponent<game::PhysicsColliderObject>()->setEnemyObstaclesPositions();
  }
  const char* blocks[] = {"bonusBlockPrefab", "hiddenBlockPrefab", "destroyBlockPrefab_Map1",
                          "standBlockPrefab_Map1"};
  // Kinds repeat every 4 and heights (4.5, 7.5, 10.5) every 3, so each kind appears at each
  // height. The last block stands at 599.5.
  for (int i = 0; i < kBlocks; ++i) s.instantiate(blocks[i % 4], {1.5f + i * 2.0f, 4.5f + (i % 3) * 3, 0});
  const char* enemies[] = {"snailPrefab_Map1", "turtlePrefab_Map1", "hedgehogPrefab", "crabPrefab"};
  // The last enemy starts at 579.1, still over the floor.
  for (int i = 0; i < kEnemies; ++i) s.instantiate(enemies[i % 4], {2.0f + i * 2.9f, 0, 0});
}

void BM_EntitiesPhysicsStep(benchmark::State& state) {
  eng::SpriteAtlas::instance().load(HOPLANDS_BUILT_ASSETS "/art");
  eng::Engine engine;
  // Must come before the scene loads, since buildLevel makes its entities by template name.
  game::registerEntityTemplates(engine.templates());
  engine.registerScene("level", buildLevel);
  engine.loadSceneNow("level");
  for (int i = 0; i < 50; ++i) engine.frame(0.02);  // all started and walking
  int walking = 0;
  engine.scene()->forEachEntity([&](eng::Entity& e) {
    if (auto* b = e.getComponent<game::EnemyControllerBase>()) walking += b->Started() && !b->isPaused();
  });
  // At least 180 of the 200 must be walking; otherwise the timed loop is skipped and no misleading
  // figure is reported.
  if (walking < kEnemies * 9 / 10) state.SkipWithError("the enemies did not start walking");
  for (auto _ : state) engine.frame(0.02);  // exactly one fixed step per frame
  state.counters["walking"] = walking;
  state.counters["entities"] = static_cast<double>(engine.scene()->entityCount());
}
BENCHMARK(BM_EntitiesPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
