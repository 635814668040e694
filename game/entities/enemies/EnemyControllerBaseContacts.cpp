// EnemyControllerBase: what the enemy's sensor meets.
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/player/BulletController.h"

namespace game {

EnemyControllerBase* EnemyControllerBase::enemyOf(eng::Collider& other) {
  return other.entity().getComponentInParent<EnemyControllerBase>();
}

void EnemyControllerBase::TriggerEnter2D(eng::Collider& other) {
  // A stopped shell is paused, so entering contacts do nothing to it until it slides or walks
  // again.
  if (lifes < 1 || paused) return;
  const std::string& tag = other.entity().tag;
  // While sliding, only a trap matters on entry; enemies in the way are handled in
  // TriggerStay2D().
  if (isSliding) {
    if (tag == "Trap") DieFlipVertical();
    return;
  }
  const bool kinematic = rigid && rigid->isKinematic();
  if (tag == "Enemy" && collidesWithOtherEnemies) {
    const EnemyControllerBase* o = enemyOf(other);
    // Flip() turns this enemy alone. A sliding neighbour causes no turn, because slideInto()
    // settles that meeting.
    if (o && o != this && o->lifes >= 1 && o->collidesWithOtherEnemies && !o->isSliding && !kinematic) Flip();
  } else if (tag == "EnemyObstacle") {
    // An enemy rising or falling, say at 2 units per second, passes the obstacle without turning.
    const bool grounded = rigid && std::fabs(rigid->velocity().y) < kStillSpeed;
    const bool dynamic = rigid && rigid->isDynamic();
    if (grounded && (dynamic || isBoss)) Flip();
  } else if (tag == "BlockTrigger") {
    if (!kinematic) DieFlipVertical();
  }
}

void EnemyControllerBase::TriggerStay2D(eng::Collider& other) {
  // Unlike on entry, paused is not tested, so a resting shell can still be hit by bullets.
  if (lifes < 1) return;
  const std::string& tag = other.entity().tag;
  if (isSliding && tag == "Enemy" && collidesWithOtherEnemies) {
    if (EnemyControllerBase* o = enemyOf(other); o && o != this) slideInto(*o);
  }
  if (tag == "Bullet") hitByBullet(other);
}

void EnemyControllerBase::slideInto(EnemyControllerBase& other) {
  if (other.lifes < 1 || !other.collidesWithOtherEnemies) return;
  // Two sliding shells knock each other out; otherwise the slider wins unless its target is not
  // killable.
  if (other.isSliding) {
    other.DieFlipVertical();
    DieFlipVertical();
  } else if (other.isKillable) {
    other.DieFlipVertical();
  } else {
    DieFlipVertical();
  }
}

void EnemyControllerBase::hitByBullet(eng::Collider& other) {
  BulletController* bullet = other.entity().getComponent<BulletController>();
  if (!bullet || !bullet->isActive) return;
  // Immediate removal adds no score. With firstBulletKill and flipAfterDieByBullet both set, a
  // boss still loses just one life, since DieFlipVertical() handles bosses separately.
  if (!isProtected && isKillable && isKillableByBullet) {
    if (DestroyImmediatelyAfterDie) {
      DisableEnemy();
    } else if (firstBulletKill) {
      if (flipAfterDieByBullet) {
        DieFlipVertical();
      } else {
        lifes = 0;
        Die();
      }
    } else {
      DecreaseLife();
    }
  }
  // The bullet is spent even when the enemy was protected or not killable.
  bullet->Disable();
}

}  // namespace game
