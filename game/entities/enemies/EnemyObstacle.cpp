#include "game/entities/enemies/EnemyObstacle.h"

#include <vector>

#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerTracker.h"

namespace game {

void EnemyObstacle::Start() {
  eng::PhysicsWorld* world = eng::PhysicsWorld::of(scene());
  const auto* box = entity().getComponent<eng::BoxCollider>();
  if (!world || !box) return;
  // The same reach as the world's own trigger test: boxes that touch along an edge meet.
  const float skin = 2 * eng::TriggerTracker::kSkin;
  const eng::Vec2 size{box->size().x + 2 * skin, box->size().y + 2 * skin};
  const eng::Vec2 center = entity().transformPoint(box->offset());
  for (eng::Collider* c : world->overlapBox(center, size)) {
    eng::Entity& other = c->entity();
    if (&other != &entity() && other.tag == kTag && other.activeInHierarchy()) {
      meet(other);
      return;
    }
  }
}

void EnemyObstacle::meet(eng::Entity& other) {
  other.setActive(false);
  entity().setActive(false);
}

void EnemyObstacle::OnTriggerEnter(eng::Collider& other) {
  if (other.entity().tag == kTag) meet(other.entity());
}

void EnemyObstacle::OnTriggerExit(eng::Collider& other) {
  // A marker that was switched off has not left; only one that moved away has.
  if (other.entity().tag == kTag && other.entity().activeInHierarchy()) entity().setActive(true);
}

}  // namespace game
