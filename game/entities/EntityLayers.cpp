#include "game/entities/EntityLayers.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/player/BulletController.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {
// Every change refilters the whole world, so only real changes are made.
void set(eng::PhysicsWorld& world, int a, int b, bool collide) {
  if (world.layersCollide(a, b) != collide) world.setLayerCollision(a, b, collide);
}
}  // namespace

void EntityLayers::apply(eng::Scene& scene) {
  if (eng::PhysicsWorld* world = eng::PhysicsWorld::of(scene)) apply(*world);
}

void EntityLayers::apply(eng::PhysicsWorld& world) {
  set(world, Enemy, Enemy, false);
  set(world, Enemy, PlayerController::kPlayerLayer, false);
  set(world, Enemy, BulletController::kBulletLayer, false);
  set(world, EnemySensor, EnemySensor, false);
  set(world, Enemy, EnemySensor, true);
  set(world, Item, Enemy, false);
  set(world, Item, EnemySensor, false);
  for (int layer = 0; layer < 32; ++layer) set(world, Detector, layer, layer == 0);
}

}  // namespace game
