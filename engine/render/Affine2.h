#pragma once
#include "engine/core/Math.h"

namespace eng {

class Entity;

// An entity's local-to-world map in the plane: world = origin + ax * x + ay * y.
struct Affine2 {
  Vec2 origin{0, 0};
  Vec2 ax{1, 0};
  Vec2 ay{0, 1};

  static Affine2 of(const Entity& e);
  Vec2 apply(Vec2 local) const { return origin + ax * local.x + ay * local.y; }
  float determinant() const { return ax.x * ay.y - ax.y * ay.x; }
};

}  // namespace eng
