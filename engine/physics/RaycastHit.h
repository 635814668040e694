#pragma once
#include "engine/core/Math.h"

namespace eng {

class Collider;

// The nearest collider a ray met: where, the surface normal there, and how far along the ray
// (0 at its start, 1 at its end).
struct RaycastHit {
  Collider* collider = nullptr;
  Vec2 point{};
  Vec2 normal{};
  float fraction = 0;
};

}  // namespace eng
