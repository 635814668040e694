/*
 * Builds the outline of a clock-hand fill as a triangle fan in box fractions. The origin gives a
 * start direction, the amount becomes a swept angle, and each square corner passed on the way is
 * added between the start and end rim points. Directions are unit vectors with y up until they are
 * projected onto the rim.
 */
#include "engine/ui/RadialFill.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kTurn = 6.28318530717958647692f;

Vec2 baseDirection(RadialFill::Origin o) {
  switch (o) {
    case RadialFill::Origin::Bottom:
      return {0, -1};
    case RadialFill::Origin::Right:
      return {1, 0};
    case RadialFill::Origin::Left:
      return {-1, 0};
    case RadialFill::Origin::Top:
      break;
  }
  return {0, 1};
}

Vec2 rotate(Vec2 d, float angle, bool clockwise) {
  const float c = std::cos(angle), s = clockwise ? -std::sin(angle) : std::sin(angle);
  return {d.x * c - d.y * s, d.x * s + d.y * c};
}

// Angle swept from `from` to `to` in the sweep direction, in [0, turn).
float sweptAngle(Vec2 from, Vec2 to, bool clockwise) {
  float a = std::atan2(to.y, to.x) - std::atan2(from.y, from.x);
  if (clockwise) a = -a;
  while (a < 0) a += kTurn;
  while (a >= kTurn) a -= kTurn;
  return a;
}

// Where a ray from the centre of the square [-1, 1]^2 leaves it, as a fraction of the box.
Vec2 rimPoint(Vec2 d) {
  // Dividing by the larger component pushes the ray out to the nearest side, so (1, 0) leaves at
  // (1, 0.5).
  const float m = std::max(std::fabs(d.x), std::fabs(d.y));
  return {(d.x / m + 1) * 0.5f, (d.y / m + 1) * 0.5f};
}

}  // namespace

std::vector<Vec2> RadialFill::fan(float amount, Origin origin, bool clockwise) {
  std::vector<Vec2> out;
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount < 1e-4f) return out;
  const Vec2 start = baseDirection(origin);
  const float sweep = amount * kTurn;

  struct Corner {
    float angle;
    Vec2 at;
  };
  std::vector<Corner> corners;
  for (Vec2 c : {Vec2{1, 1}, Vec2{1, -1}, Vec2{-1, -1}, Vec2{-1, 1}}) {
    const float a = sweptAngle(start, c, clockwise);
    // Corners not yet reached are left out. Half a turn clockwise from the top passes two, giving
    // centre, (0.5, 1), (1, 1), (1, 0), (0.5, 0).
    if (a < sweep) corners.push_back({a, rimPoint(c)});
  }
  std::sort(corners.begin(), corners.end(),
            [](const Corner& a, const Corner& b) { return a.angle < b.angle; });

  out.push_back({0.5f, 0.5f});
  out.push_back(rimPoint(start));
  for (const Corner& c : corners) out.push_back(c.at);
  out.push_back(rimPoint(rotate(start, sweep, clockwise)));
  return out;
}

}  // namespace eng
