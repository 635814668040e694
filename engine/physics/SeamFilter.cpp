#include "engine/physics/SeamFilter.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {

Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

// Faces in the order right, top, left, bottom.
int faceOf(b2Vec2 outward) {
  if (std::fabs(outward.x) >= std::fabs(outward.y)) return outward.x > 0 ? 0 : 2;
  return outward.y > 0 ? 1 : 3;
}

struct Neighbours : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};

// How far outside a face we look for the box that continues the surface.
constexpr float kProbe = 0.01f;

}  // namespace

bool SeamFilter::candidate(const Collider* c) const {
  if (!c || !c->fixture_ || c->sensor_) return false;
  const b2Body* body = c->fixture_->GetBody();
  if (body->GetType() == b2_dynamicBody) return false;
  return body->GetAngle() + c->localAngle_ == 0;
}

void SeamFilter::addStretches(Collider* c, const Aabb& s, const Collider* n) {
  if (n == c || !candidate(n)) return;
  const Aabb b = world_.worldBox(n);
  // A face is hidden where the point just outside it lies inside the neighbour.
  const float right = s.max.x + kProbe, left = s.min.x - kProbe;
  const float top = s.max.y + kProbe, bottom = s.min.y - kProbe;
  const bool spansY = b.max.y > s.min.y && b.min.y < s.max.y;
  const bool spansX = b.max.x > s.min.x && b.min.x < s.max.x;
  if (spansY && b.min.x < right && b.max.x > right) c->covered_[0].emplace_back(b.min.y, b.max.y);
  if (spansX && b.min.y < top && b.max.y > top) c->covered_[1].emplace_back(b.min.x, b.max.x);
  if (spansY && b.min.x < left && b.max.x > left) c->covered_[2].emplace_back(b.min.y, b.max.y);
  if (spansX && b.min.y < bottom && b.max.y > bottom) c->covered_[3].emplace_back(b.min.x, b.max.x);
}

void SeamFilter::computeStretches(Collider* c) {
  for (auto& v : c->covered_) v.clear();
  const Aabb s = world_.worldBox(c);
  b2Body* body = c->fixture_->GetBody();
  if (body->GetType() == b2_kinematicBody) {
    // A moving body's boxes continue each other only within the body; cheap enough to redo each time.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) addStretches(c, s, colliderOf(f));
    c->seamEpoch_ = 0;
    return;
  }
  c->seamEpoch_ = world_.geometryEpoch_;
  Neighbours q;
  b2AABB around;
  around.lowerBound = {s.min.x - 2 * kProbe, s.min.y - 2 * kProbe};
  around.upperBound = {s.max.x + 2 * kProbe, s.max.y + 2 * kProbe};
  world_.world_->QueryAABB(&q, around);
  for (b2Fixture* f : q.found)
    if (f->GetBody()->GetType() == b2_staticBody) addStretches(c, s, colliderOf(f));
}

const std::array<std::vector<std::pair<float, float>>, 4>& SeamFilter::hiddenStretches(Collider* c) {
  if (c->seamEpoch_ == 0 || c->seamEpoch_ != world_.geometryEpoch_) computeStretches(c);
  return c->covered_;
}

void SeamFilter::apply(b2Contact* contact) {
  Collider* ca = colliderOf(contact->GetFixtureA());
  Collider* cb = colliderOf(contact->GetFixtureB());
  Collider* s = nullptr;
  float sign = 1;  // world normal points from A to B; out of the static box it is +n for A, -n for B
  if (candidate(ca)) {
    s = ca;
  } else if (candidate(cb)) {
    s = cb;
    sign = -1;
  } else {
    return;
  }
  const b2Manifold* m = contact->GetManifold();
  if (m->pointCount == 0) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  const b2Vec2 out = sign * wm.normal;
  const int face = faceOf(out);
  const auto& stretches = hiddenStretches(s)[static_cast<size_t>(face)];
  if (stretches.empty()) return;
  const bool alongY = face == 0 || face == 2;
  for (int i = 0; i < m->pointCount; ++i) {
    const float t = alongY ? wm.points[i].y : wm.points[i].x;
    bool hidden = false;
    for (auto& [lo, hi] : stretches)
      if (t >= lo - kTolerance && t <= hi + kTolerance) {
        hidden = true;
        break;
      }
    if (!hidden) return;
  }
  contact->SetEnabled(false);
}

}  // namespace eng
