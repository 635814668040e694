/*
 * Fits the sensor to the player's box in Awake, then passes contacts on to the player's
 * controller. The player reference must be set before Awake, or both steps are skipped.
 */
#include "game/player/PlayerTriggerController.h"

#include "engine/physics/BoxCollider.h"
#include "game/player/PlayerController.h"

namespace game {

void PlayerTriggerController::Awake() {
  coll = entity().getComponent<eng::BoxCollider>();
  if (!player) return;
  playerController = player->getComponent<PlayerController>();
  const auto* body = player->getComponent<eng::BoxCollider>();
  // Size and offset are copied once, and only when both boxes exist.
  if (coll && body) {
    coll->setSize(body->size());
    coll->setOffset(body->offset());
  }
}

void PlayerTriggerController::OnTriggerEnter(eng::Collider& other) {
  if (playerController) playerController->TriggerEnter2D(other);
}

void PlayerTriggerController::OnTriggerExit(eng::Collider& other) {
  if (playerController) playerController->TriggerExit2D(other);
}

}  // namespace game
