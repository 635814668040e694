// PlayerController: touching an enemy — star power, the stomp and the side contact.
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSounds.h"

namespace game {

namespace {

// A shell is kicked away from the player: to the left when the player is at or right of its centre.
void kick(EnemyControllerBase& e, const eng::Entity& player) {
  e.Slide(player.position().x >= e.entity().position().x);
}

// The enemy is removed at once when it goes that way, else it loses a life.
void removeOrHurt(EnemyControllerBase& e) {
  if (e.DestroyImmediatelyAfterDie)
    e.DisableEnemy();
  else
    e.DecreaseLife();
}

}  // namespace

void PlayerController::TriggerEnter2DEnemy(eng::Collider& other) {
  // The contact may be the enemy's body or its sensor: the rules belong to the enemy behind both.
  EnemyControllerBase* e = other.entity().getComponentInParent<EnemyControllerBase>();
  if (!e) return;
  if (isProtectedByStar) {
    // An enemy still blinking from a hit shrugs off the player, star or not.
    if (e->isDead() || e->GetProtected()) return;
    if (e->decreaseLifeWhenCollidedWithPlayer) removeOrHurt(*e);
    if (e->isKillableWhenPlayerProtectedByStar && !e->isDead()) {
      if (e->isBoss)
        e->DecreaseLife();
      else
        e->DieFlipVertical();
    }
    return;
  }
  if (e->isDead() || e->GetProtected()) return;
  if (isFalling() && isOverOtherObject(&e->entity())) {
    if (e->canSlide && e->isPaused()) {
      kick(*e, entity());
      JumpEnemy();
    } else if (e->canSlide && e->GetSliding()) {
      e->StopMovement();
      e->ResumeMovementInvoke();
      JumpEnemy();
    } else if (e->isKillable && e->isKillableByStomp) {
      JumpEnemy();
      e->DecreaseLife();
    } else {
      // Spikes: the stomp hurts, whatever protection the player has left.
      if (e->decreaseLifeWhenCollidedWithPlayer) e->DecreaseLife();
      DecreaseLife();
    }
    return;
  }
  if (e->canSlide && e->isPaused()) {
    PlayerSounds::EnemyStomp();
    kick(*e, entity());
  } else if (!isProtected) {
    if (e->decreaseLifeWhenCollidedWithPlayer) removeOrHurt(*e);
    DecreaseLife();
  }
}

}  // namespace game
