/*
 * Fits a child entity with a copy of the enemy's box and passes its enter and stay contacts to the
 * enemy's EnemyControllerBase, which is looked up again for each contact.
 */
#include "game/entities/enemies/EnemyTriggerController.h"

#include "engine/physics/BoxCollider.h"
#include "game/entities/enemies/EnemyControllerBase.h"

namespace game {

void EnemyTriggerController::Awake() {
  collider = entity().getComponent<eng::BoxCollider>();
  // The enemy must be set before this runs, since its box is read only here.
  const eng::BoxCollider* box = enemy ? enemy->getComponent<eng::BoxCollider>() : nullptr;
  if (!collider || !box) return;
  collider->setSize(box->size());
  collider->setOffset(box->offset());
  collider->setTrigger(true);
}

EnemyControllerBase* EnemyTriggerController::base() const {
  return enemy ? enemy->getComponent<EnemyControllerBase>() : nullptr;
}

void EnemyTriggerController::OnTriggerEnter(eng::Collider& other) {
  if (EnemyControllerBase* b = base()) b->TriggerEnter2D(other);
}

void EnemyTriggerController::OnTriggerStay(eng::Collider& other) {
  if (EnemyControllerBase* b = base()) b->TriggerStay2D(other);
}

}  // namespace game
