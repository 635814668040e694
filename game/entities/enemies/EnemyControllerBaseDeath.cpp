// EnemyControllerBase: the deaths, their animations and points.
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/LevelLinks.h"
#include "game/entities/enemies/EnemyControllerBase.h"

namespace game {

namespace {
// Speed at which a shell-type enemy sinks out of the level when it dies.
constexpr float kSinkSpeed = 15;
// The knock-out throw: sideways away from the walking direction, and up.
constexpr float kThrowSideways = 4;
constexpr float kThrowUp = 10;
}  // namespace

void EnemyControllerBase::showFirstDieSprite() {
  if (!dieSprites.empty()) show(dieSprites[0]);
}

void EnemyControllerBase::Die() {
  if (canSlide) {
    cancelInvoke();
    StopMovement();
    if (coll) coll->setTrigger(true);
    DieAnimationFallDown();
  } else if (fallDownAfterDie) {
    StopMovement();
    DieAnimation(false);
    if (coll) coll->setTrigger(true);
    if (rigid) {
      rigid->setBodyType(eng::Rigidbody::BodyType::Dynamic);
      rigid->setGravityScale(1);
    }
  } else {
    StopMovement();
    if (coll) coll->setTrigger(true);
    DieAnimation(true);
  }
}

void EnemyControllerBase::DieAnimationFallDown() {
  showFirstDieSprite();
  // The body is kinematic by now: it sinks straight through everything until it falls out.
  if (rigid) rigid->setVelocity({0, -kSinkSpeed});
}

void EnemyControllerBase::DieAnimation(bool fadeOut) {
  LevelLinks::addScore(deathPoints());
  if (dieSprites.size() > 1) {
    startRoutine(DieAnimationLong(fadeOut));
    return;
  }
  showFirstDieSprite();
  if (entity().activeInHierarchy() && fadeOut) FadeOut();
}

eng::Routine EnemyControllerBase::DieAnimationLong(bool /*fadeOut*/) {
  for (const std::string& sprite : dieSprites) {
    show(sprite);
    co_await eng::wait(animationSpeed);
  }
  if (!dontDestroyWhenDie) DisableEnemy();
}

void EnemyControllerBase::FadeOut() {
  tweens().fade(&entity(), 0, dieFadeOutDuration).delay(waitSecondsToAnimateDie).onComplete([this] {
    DisableEnemy();
  });
}

void EnemyControllerBase::DieFlipVertical() {
  // A boss is never knocked out at one blow (bumped block, shell, trap): it loses a life as to a
  // stomp, blinks, and scores once, when its last life goes.
  if (isBoss) {
    if (lifes >= 1 && !isProtected) DecreaseLife();
    return;
  }
  if (inView())
    if (GameMusicManager* m = LevelLinks::music()) m->PlayEnemyDeadSound();
  if (flipAfterDieByBullet) {
    tweens().stopAll(&entity());
    lifes = 0;
    cancelInvoke();
    if (rigid) {
      rigid->setGravityScale(1);
      rigid->setBodyType(eng::Rigidbody::BodyType::Dynamic);
    }
    if (coll) coll->setTrigger(true);
    if (render) render->flipY = true;
    if (rigid) rigid->setVelocity({0, 0});
    if (canSlide) showFirstDieSprite();
    const float side = isFlipped() ? -kThrowSideways : kThrowSideways;
    // Scaled by the mass, so every enemy gets the same throw.
    if (rigid) rigid->addImpulse(eng::Vec2{side, kThrowUp} * rigid->mass());
  } else if (DestroyImmediatelyAfterDie) {
    DisableEnemy();
  } else {
    lifes = 0;
    Die();
  }
  LevelLinks::addScore(deathPoints());
}

void EnemyControllerBase::DisableEnemy() {
  entity().setActive(false);
  scene().destroy(&entity());
}

}  // namespace game
