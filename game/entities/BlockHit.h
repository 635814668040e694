#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Collider;
class Entity;
}  // namespace eng

namespace game {

// What the blocks hit from below share: the test for the player's head and the bump.
class BlockHit {
 public:
  // `other` is the player's head ("PlayerHead"), the player is alive, and its body moves up (or,
  // unless `strictlyRising`, stands still vertically: a solid block has just stopped it).
  static bool byRisingHead(eng::Collider& other, bool strictlyRising);
  // The bump path of a block at `position`: raised by 0.3, then back.
  static std::vector<eng::Vec3> pathFor(eng::Vec3 position);
  // Moves `part` from where it is through the path over 0.3 s, linearly.
  static void bump(eng::Entity& part, const std::vector<eng::Vec3>& path);

  static constexpr float kBumpHeight = 0.3f;
  static constexpr double kBumpTime = 0.3;
};

}  // namespace game
