/*
 * Registers the level scene and builds it. registerWith fills the engine's templates and stores a
 * copy of the level source in the scene's builder, so that build later runs with it. buildLevel
 * adds the physics and render systems, then the camera with its two background layers, then the
 * map loader, which gets its paths for the level that GameManager holds at that moment. build puts
 * the music, the sounds, the interface and the map error notice on top of that core.
 */
#include "game/scenes/GameScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/entities/EntityLayers.h"
#include "game/entities/enemies/walkers/EnemyGhostSpawner.h"
#include "game/level/BackgroundSpriteMove.h"
#include "game/level/CameraFollowPlayer.h"
#include "game/level/GameBackground.h"
#include "game/level/GameManager.h"
#include "game/level/MapLoader.h"
#include "game/level/SortingOrders.h"
#include "game/services/ToastController.h"
#include "game/templates/AudioTemplates.h"
#include "game/templates/EntityTemplates.h"
#include "game/templates/LevelTemplates.h"
#include "game/templates/PlayerTemplates.h"
#include "game/ui/LevelInterface.h"
#include "game/ui/MapErrorNotice.h"

namespace game {
namespace {

// Pictures of a pair: element 0 is the near layer, element 1 the far one.
std::vector<std::string> pair(const std::string& place) {
  // pair("w1") gives {"bg_w1_near", "bg_w1_far"}.
  return {"bg_" + place + "_near", "bg_" + place + "_far"};
}

void fillBackgroundPairs(GameBackground& bg) {
  bg.world1 = pair("w1");
  bg.world2 = pair("w2");
  bg.world3 = pair("w3");
  bg.world4 = pair("w4");
  bg.castle = pair("castle");
  bg.bonus1 = pair("under");
  bg.bonus2 = pair("clouds");
  bg.bonus3 = pair("water");
  // makeLayer takes its pictures from back1 and back2, so this has to run before the layers are
  // made. Whatever the level, they start as the world 1 pair.
  bg.back1 = bg.world1[0];
  bg.back2 = bg.world1[1];
}

// A layer root under the camera with two copies of its picture side by side.
eng::Entity* makeLayer(eng::Scene& scene, eng::Entity& camera, const char* name, bool near, int order) {
  eng::Entity* root = scene.createEntity(name, &camera);
  root->setLocalPosition({0, 0, 0});
  // The camera must already carry its GameBackground, filled, when a layer is made.
  const GameBackground* bg = camera.getComponent<GameBackground>();
  eng::Entity* copies[2];
  for (int i = 0; i < 2; ++i) {
    copies[i] = scene.createEntity(std::string(name) + (i ? "B" : "A"), root);
    auto* r = copies[i]->addComponent<eng::SpriteRenderer>();
    r->setSprite(near ? bg->back1 : bg->back2);
    r->sortingLayer = eng::SortingLayers::Background;
    r->sortingOrder = order;
  }
  // Measured only after the pictures are set. Both copies show the same one, so A's width places
  // both: A at x = 0, B one width to its right.
  const float width = BackgroundSpriteMove::spriteWidth(copies[0]);
  for (int i = 0; i < 2; ++i) {
    copies[i]->setLocalPosition({i * width, 0, 0});
    auto* move = copies[i]->addComponent<BackgroundSpriteMove>();
    move->cam = &camera;
    // Each copy points at the other: for i = 0 this is B, for i = 1 it is A. The link needs both
    // entities to exist, which is why it waits for a second loop.
    move->secondBack = copies[1 - i];
    move->BackgroundObject = &camera;
    move->isForeground = near;
  }
  return root;
}

}  // namespace

void GameScene::buildLevel(eng::Scene& scene, const LevelSource& source) {
  auto* world = scene.addSystem<eng::PhysicsWorld>();
  world->setGravity({0, kLevelGravity});
  EntityLayers::apply(*world);
  scene.addSystem<eng::RenderSystem>(scene);  // draws moving bodies between their physics states
  // Read once, while the scene is built: CurrentLevel has to be set before the scene is loaded, as
  // launchGame does. The map list, both folders and the ghost check follow from this one number.
  const int level = GameManager::Instance().CurrentLevel;

  eng::Entity* camera = scene.createEntity("Main Camera");
  camera->tag = "MainCamera";
  camera->addComponent<eng::Camera2D>()->orthographicSize = CameraSize;
  auto* follow = camera->addComponent<CameraFollowPlayer>();
  fillBackgroundPairs(*camera->addComponent<GameBackground>());
  follow->background1 = makeLayer(scene, *camera, "Background1", true, SortingOrders::BackgroundNear);
  follow->background2 = makeLayer(scene, *camera, "Background2", false, SortingOrders::BackgroundFar);

  auto* loader = scene.createEntity("MapLoader")->addComponent<MapLoader>();
  // With a designer's map, its path takes this level's slot in the list, and the two folders are
  // chosen by the same rule, so the map and its tile sets match.
  loader->Maps = source.maps(level);
  loader->MapsPath = source.folderFor(level);
  loader->SharedTilesetsPath = source.sharedFolderFor(level);
  loader->cameraSize = CameraSize;
  loader->sortingOrder = SortingOrders::TilesBehind;
  if (EnemyGhostSpawner::hauntsLevel(level))
    scene.createEntity("GhostSpawner")->addComponent<EnemyGhostSpawner>();
}

void GameScene::build(eng::Scene& scene, const LevelSource& source) {
  buildLevel(scene, source);
  scene.instantiate("GameMusicManager", {0, 0, 0});
  scene.instantiate("SoundsManager", {0, 0, 0});
  buildLevelInterface(scene);
  scene.createEntity("MapErrorWatch")->addComponent<MapErrorNotice>();
}

void GameScene::registerWith(eng::Engine& engine, const LevelSource& source) {
  // Later registrations replace the stand-ins under the same slot names.
  registerLevelTemplates(engine.templates());
  registerEntityTemplates(engine.templates());
  registerPlayerTemplates(engine.templates());
  registerAudioTemplates(engine.templates());
  registerToastTemplate(engine.templates());
  // The lambda keeps its own copy of source, because the caller's may be gone when the scene is
  // built; in launchGame it is a local variable.
  engine.registerScene(Name, [source](eng::Scene& scene) { build(scene, source); });
}

}  // namespace game
