#pragma once

namespace eng {
class PhysicsWorld;
class Scene;
}  // namespace eng

namespace game {

// Every physics layer of a level, and the one function that builds their collision matrix.
//
// An enemy's solid box stands on the ground but passes through the player, the player's shots and
// other enemies; its sensor (a trigger copy of the box) is what meets them, so a stomp finds the
// player still falling and a shot still flying. Sensors ignore each other, so two enemies that
// meet hear of it once each (sensor against the other's box).
class EntityLayers {
 public:
  // Ground, blocks, platforms, markers and everything not listed below.
  static constexpr int Default = 0;
  static constexpr int Player = 9;
  // The wall at the left scroll limit stops the player and nothing else.
  static constexpr int CameraCollider = 10;
  // The player's shots start inside the thrower's reach; they must never hit the thrower.
  static constexpr int Bullet = 11;
  static constexpr int Enemy = 12;
  static constexpr int EnemySensor = 13;
  // Released items (mushroom, star) run past enemies.
  static constexpr int Item = 14;
  // The edge sensors beside hidden blocks see only the ground and the blocks (the default layer).
  static constexpr int Detector = 15;

  static constexpr int kLayers = 32;

  // Sets the whole matrix of the scene's physics world; harmless to repeat (unchanged pairs are
  // left alone, since every change refilters the world).
  static void apply(eng::Scene& scene);
  static void apply(eng::PhysicsWorld& world);
};

}  // namespace game
