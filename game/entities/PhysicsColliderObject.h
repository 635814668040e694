#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {
class BoxCollider;
}

namespace game {

// A solid ground or wall box (tag "Physics") that carries two enemy obstacle markers, placed just
// beyond the two ends of its top surface so that walking enemies turn at the edges.
class PhysicsColliderObject : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> leftEnemyObstacle;
  eng::Ref<eng::Entity> rightEnemyObstacle;
  eng::BoxCollider* coll = nullptr;

  // Called by the level builder once it has sized the box to the map object's rectangle.
  void setEnemyObstaclesPositions();
};

}  // namespace game
