#pragma once
#include "game/scenes/LevelSource.h"

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace game {

// The level scene: camera with its backgrounds, the builder that makes the level of the hub's
// CurrentLevel from its map, and the systems that run it.
class GameScene {
 public:
  static constexpr const char* Name = "GameScene";
  static constexpr float CameraSize = 7;  // vertical half-extent of the level view, in tiles

  // Registers the scene and every template it builds from.
  static void registerWith(eng::Engine& engine, const LevelSource& source);
  // The whole scene: the level, its music and sounds, and its interface.
  static void build(eng::Scene& scene, const LevelSource& source);
  // The level core alone (camera, backgrounds, builder), also used by the map linter.
  static void buildLevel(eng::Scene& scene, const LevelSource& source);
};

}  // namespace game
