#pragma once
#include "engine/core/Math.h"

namespace eng {

class Entity;

// The local-to-world map of an entity as the physics world sees it: a 2x2 linear part (facing flips,
// spin, scale), the translation and the summed spin in degrees. Computed from the public transform
// so that it matches Entity::transformPoint; zero angles skip the trigonometry, which keeps polling
// thousands of static colliders cheap.
struct WorldPose {
  float m[4] = {1, 0, 0, 1};
  Vec2 t{};
  float spinDeg = 0;

  static WorldPose of(const Entity& e);
  Vec2 apply(Vec2 local) const {
    return {m[0] * local.x + m[1] * local.y + t.x, m[2] * local.x + m[3] * local.y + t.y};
  }
  Vec2 applyLinear(Vec2 v) const { return {m[0] * v.x + m[1] * v.y, m[2] * v.x + m[3] * v.y}; }
  // False when a transform holds NaN or infinity; such a pose is never handed to Box2D.
  bool finite() const;
  bool operator==(const WorldPose& o) const {
    return m[0] == o.m[0] && m[1] == o.m[1] && m[2] == o.m[2] && m[3] == o.m[3] && t == o.t &&
           spinDeg == o.spinDeg;
  }
};

}  // namespace eng
