/*
 * Looks up the player's controller once in Awake and hands it each contact of the feet. The player
 * reference must be set before Awake, or the lookup is skipped.
 */
#include "game/player/PlayerFeetController.h"

#include "game/player/PlayerController.h"

namespace game {

void PlayerFeetController::Awake() {
  if (player) playerController = player->getComponent<PlayerController>();
}

void PlayerFeetController::OnTriggerEnter(eng::Collider& other) {
  if (playerController) playerController->TriggerEnter2DPlayerFeet(other);
}

void PlayerFeetController::OnTriggerStay(eng::Collider& other) {
  if (playerController) playerController->TriggerStay2DPlayerFeet(other);
}

void PlayerFeetController::OnTriggerExit(eng::Collider& other) {
  if (playerController) playerController->TriggerExit2DPlayerFeet(other);
}

}  // namespace game
