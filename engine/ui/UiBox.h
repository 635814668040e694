#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace eng {

// An axis-aligned box, min corner and max corner (canvas units, y up).
struct UiBox {
  Vec2 min, max;

  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec2 size() const { return {width(), height()}; }
  Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
  // Edges included, so a point on the shared edge of two boxes hits the topmost.
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  UiBox intersect(const UiBox& o) const {
    return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
            {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
  }
  constexpr bool operator==(const UiBox&) const = default;
};

}  // namespace eng
