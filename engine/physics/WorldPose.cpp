/*
 * Builds an entity's world pose by composing its local pose with that of each ancestor, nearest
 * parent first. The 2x2 part is stored row by row, and the parent multiplies from the left, so the
 * child's scale and spin act before the parent's. Spins are summed separately in plain degrees.
 */
#include "engine/physics/WorldPose.h"

#include <cmath>

#include "engine/core/Entity.h"

namespace eng {

namespace {

float cosDeg(float deg) { return deg == 0 ? 1.0f : std::cos(deg * kDegToRad); }
float sinDeg(float deg) { return deg == 0 ? 0.0f : std::sin(deg * kDegToRad); }

// Same composition as the entity's own transform: facing flips, then spin, then scale.
WorldPose localPose(const Entity& e) {
  const Vec3 r = e.localRotation(), s = e.localScale(), p = e.localPosition();
  const float fx = cosDeg(r.y), fy = cosDeg(r.x), c = cosDeg(r.z), sn = sinDeg(r.z);
  WorldPose w;
  // With r.y = 180, fx is -1, which negates the whole first row and so mirrors x.
  w.m[0] = fx * c * s.x;
  w.m[1] = -fx * sn * s.y;
  w.m[2] = fy * sn * s.x;
  w.m[3] = fy * c * s.y;
  w.t = {p.x, p.y};
  w.spinDeg = r.z;
  return w;
}

}  // namespace

bool WorldPose::finite() const {
  for (float v : {m[0], m[1], m[2], m[3], t.x, t.y, spinDeg})
    if (!std::isfinite(v)) return false;
  return true;
}

WorldPose WorldPose::of(const Entity& e) {
  WorldPose w = localPose(e);
  for (const Entity* p = e.parent(); p; p = p->parent()) {
    const WorldPose q = localPose(*p);
    WorldPose out;
    out.m[0] = q.m[0] * w.m[0] + q.m[1] * w.m[2];
    out.m[1] = q.m[0] * w.m[1] + q.m[1] * w.m[3];
    out.m[2] = q.m[2] * w.m[0] + q.m[3] * w.m[2];
    out.m[3] = q.m[2] * w.m[1] + q.m[3] * w.m[3];
    out.t = {q.m[0] * w.t.x + q.m[1] * w.t.y + q.t.x, q.m[2] * w.t.x + q.m[3] * w.t.y + q.t.y};
    // The sum is not wrapped: 350 under a parent at 20 gives 370.
    out.spinDeg = w.spinDeg + q.spinDeg;
    w = out;
  }
  return w;
}

}  // namespace eng
