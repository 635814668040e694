#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {
class BoxCollider;
}

namespace game {

// A solid ground or wall box of the map. It carries two enemy obstacle markers that it places
// just beyond the ends of its top surface, so walkers turn at the edge of each piece of ground.
class PhysicsColliderObject : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> leftEnemyObstacle;
  eng::Ref<eng::Entity> rightEnemyObstacle;
  eng::BoxCollider* coll = nullptr;
  // Called by the level builder once the box has its size; places the markers.
  void setEnemyObstaclesPositions();
};

}  // namespace game
