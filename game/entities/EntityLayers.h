#pragma once

namespace eng {
class PhysicsWorld;
class Scene;
}  // namespace eng

namespace game {

// Physics layers of the enemies. An enemy's solid box stands on the ground but passes through the
// player, the player's shots and other enemies; its sensor (a trigger copy of the box) is what meets
// them, so a stomp finds the player still falling and a shot still flying. Sensors ignore each
// other, so two enemies that meet hear of it once each (sensor against the other's box).
class EntityLayers {
 public:
  static constexpr int Enemy = 12;
  static constexpr int EnemySensor = 13;
  // Released items (mushroom, star) run past enemies.
  static constexpr int Item = 14;
  // The edge sensors beside hidden blocks see only the ground and the blocks (the default layer).
  static constexpr int Detector = 15;

  // Sets the enemies' rows of the scene's layer matrix; harmless to repeat.
  static void apply(eng::Scene& scene);
  static void apply(eng::PhysicsWorld& world);
};

}  // namespace game
