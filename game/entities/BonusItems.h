#pragma once
#include <string>

#include "engine/core/Math.h"
#include "game/level/BonusTypes.h"

namespace eng {
class Entity;
class Scene;
}  // namespace eng

namespace game {

// The item templates a bonus block or brick can release, and the release itself (the same for
// every block): the item by type at the block, a mushroom for a small player and a flower for a big
// one, a balloon high above that then sinks towards the block.
struct BonusItems {
  std::string coin;
  std::string diamond;
  std::string star;
  std::string mushroom;
  std::string flower;
  std::string baloon;

  // Height at which a balloon appears before it sinks.
  static constexpr float kBaloonStartY = 14;

  // The created item, or null for a type outside the five (or a missing template).
  eng::Entity* release(eng::Scene& scene, BonusType type, eng::Vec3 blockPosition) const;
};

}  // namespace game
