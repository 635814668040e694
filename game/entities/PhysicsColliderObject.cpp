#include "game/entities/PhysicsColliderObject.h"

#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"

namespace game {

void PhysicsColliderObject::setEnemyObstaclesPositions() {
  coll = entity().getComponent<eng::BoxCollider>();
  if (!coll) return;
  const eng::Vec3 p = entity().position();
  const eng::Vec2 o = coll->offset();
  const eng::Vec2 s = coll->size();
  // Half a unit beyond each end of the top surface and half a unit above it.
  const float top = p.y + o.y + s.y / 2 + 0.5f;
  if (eng::Entity* left = leftEnemyObstacle.get()) left->setPosition({p.x + o.x - s.x / 2 - 0.5f, top, 0});
  if (eng::Entity* right = rightEnemyObstacle.get()) right->setPosition({p.x + o.x + s.x / 2 + 0.5f, top, 0});
}

}  // namespace game
