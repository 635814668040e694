#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// The part of a box left visible by a radial (clock-hand) fill: a fan around the centre, swept from
// the origin side through `amount` of a full turn. The angle is taken in the box's own normalized
// square, so 0.125 from the top, clockwise, ends exactly at the top-right corner whatever the box's
// shape. Points are fractions of the box (0..1, y up): the centre first, then the rim in sweep order.
// Empty below a hair of fill; the full turn closes on its start.
class RadialFill {
 public:
  enum class Origin { Bottom, Right, Top, Left };
  static std::vector<Vec2> fan(float amount, Origin origin, bool clockwise);
};

}  // namespace eng
