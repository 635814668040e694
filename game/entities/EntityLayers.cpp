/*
 * Switches chosen layer pairs on or off in a physics world; the scene overload finds the world and
 * does nothing if there is none. Pairs not named in apply keep their current setting.
 */
#include "game/entities/EntityLayers.h"

#include "engine/physics/PhysicsWorld.h"

namespace game {

namespace {
void set(eng::PhysicsWorld& world, int a, int b, bool collide) {
  if (world.layersCollide(a, b) != collide) world.setLayerCollision(a, b, collide);
}
}  // namespace

void EntityLayers::apply(eng::Scene& scene) {
  if (eng::PhysicsWorld* world = eng::PhysicsWorld::of(scene)) apply(*world);
}

void EntityLayers::apply(eng::PhysicsWorld& world) {
  set(world, Enemy, Enemy, false);
  set(world, Enemy, Player, false);
  set(world, Enemy, Bullet, false);
  set(world, EnemySensor, EnemySensor, false);
  set(world, Enemy, EnemySensor, true);
  set(world, Item, Enemy, false);
  set(world, Item, EnemySensor, false);
  set(world, Bullet, Player, false);
  // Both rows cover the Detector and CameraCollider pair, and both set it to false, so neither
  // undoes the other.
  for (int layer = 0; layer < kLayers; ++layer) {
    set(world, Detector, layer, layer == Default);
    set(world, CameraCollider, layer, layer == Player);
  }
}

}  // namespace game
