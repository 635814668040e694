#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace eng {

// An axis-aligned box in world units.
struct Aabb {
  Vec2 min{}, max{};

  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  Aabb expanded(float by) const { return {{min.x - by, min.y - by}, {max.x + by, max.y + by}}; }
  // True when the boxes share area; boxes that only touch along an edge do not overlap.
  bool overlaps(const Aabb& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace eng
