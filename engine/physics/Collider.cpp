/*
 * Puts a collider into its scene's physics world when enabled, takes it out when disabled or
 * destroyed, and finds its bounds from its fixture or, without one, from the entity's transform.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldPose.h"

namespace eng {

Collider::~Collider() {
  if (world_) world_->removeCollider(this);
}

void Collider::OnEnable() {
  PhysicsWorld* w = PhysicsWorld::of(scene());
  if (!w) {
    logLine("Collider on " + entity().name + ": the scene has no PhysicsWorld; it takes no part in physics");
    return;
  }
  w->addCollider(this);
}

void Collider::OnDisable() {
  if (world_) world_->removeCollider(this);
}

Aabb Collider::bounds() const {
  // The fixture test also prevents endless recursion, as worldBox() calls back here when there is
  // none.
  if (world_ && fixture_) return world_->worldBox(this);
  const WorldPose p = WorldPose::of(entity());
  const Vec2 c = p.apply(offset_);
  const Vec2 s = shapeSize();
  const Vec2 ax = p.applyLinear({s.x * 0.5f, 0}), ay = p.applyLinear({0, s.y * 0.5f});
  // A 2 by 1 box turned 90 degrees has half axes (0, 1) and (-0.5, 0), giving extents (0.5, 1).
  const Vec2 e{std::fabs(ax.x) + std::fabs(ay.x), std::fabs(ax.y) + std::fabs(ay.y)};
  return {c - e, c + e};
}

}  // namespace eng
