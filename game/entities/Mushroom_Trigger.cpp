/*
 * Fits a trigger box to the parent's collider and forwards its contacts to the parent's
 * MushroomBonus.
 */
#include "game/entities/Mushroom_Trigger.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "game/entities/MushroomBonus.h"

namespace game {

void Mushroom_Trigger::Awake() {
  coll = entity().getComponent<eng::BoxCollider>();
  const auto* body = parent ? parent->getComponent<eng::BoxCollider>() : nullptr;
  if (!coll || !body) return;
  // The shared offset keeps the box centred: a body 1 unit high leaves 0.1 free above and below.
  coll->setSize({body->size().x, body->size().y * 0.8f});
  coll->setOffset(body->offset());
  coll->setTrigger(true);
}

void Mushroom_Trigger::OnTriggerEnter(eng::Collider& other) {
  if (auto* m = parent ? parent->getComponent<MushroomBonus>() : nullptr) m->TriggerEnter2D(other);
}

void Mushroom_Trigger::OnDestroy() {
  // The check avoids asking twice when the parent is already going.
  if (parent && !parent->destroyRequested()) scene().destroy(parent.get());
}

}  // namespace game
