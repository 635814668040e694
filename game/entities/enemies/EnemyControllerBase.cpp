// EnemyControllerBase: creation, coming into view, walking, frames, shooting, shell and blink.
#include "game/entities/enemies/EnemyControllerBase.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/EntityLayers.h"
#include "game/entities/LevelLinks.h"

namespace game {

void EnemyControllerBase::Awake() {
  rigid = entity().getComponent<eng::Rigidbody>();
  render = entity().getComponent<eng::SpriteRenderer>();
  if (!render) render = entity().getComponentInChildren<eng::SpriteRenderer>(true);
  animator = entity().getComponent<eng::SpriteAnimator>();
  coll = entity().getComponent<eng::BoxCollider>();
  isWalkable = !walkSprites.empty();
  if (isKinematic && rigid) rigid->setBodyType(eng::Rigidbody::BodyType::Kinematic);
  paused = true;
  if (canShot && shotOnFrame < 0) shotOnFrame = static_cast<int>(ShotSprites.size()) - 1;
  EntityLayers::apply(scene());
}

bool EnemyControllerBase::inView() const { return LevelLinks::inView(entity().position().x); }

void EnemyControllerBase::FixedUpdate() {
  // A dead enemy never starts walking, even when it first comes into view after its death.
  if (!started && lifes >= 1) {
    if (inView()) invoke(&EnemyControllerBase::BeginWalk, movemeneDelay);
  } else if (started && walkBlocked()) {
    Flip();
    if (isSliding && inView())
      if (GameMusicManager* m = LevelLinks::music()) m->PlaySlidingEnemyBounceSound();
  }
  // Whatever the state (a knocked-out enemy may never have started), falling out ends it.
  if (entity().position().y <= kFallOutY) fellOut();
}

void EnemyControllerBase::fellOut() {
  if (!isBoss) {
    DisableEnemy();
    return;
  }
  // A boss that falls out is defeated, not removed: its defeat ends the level 3 s later, and that
  // needs the boss still there. Its death stops it where it is.
  if (lifes >= 1)
    DecreaseLifeToZero();
  else if (!paused)
    StopMovement();
}

bool EnemyControllerBase::walkBlocked() const {
  if (lifes < 1 || paused || !isWalkable || !startWalkAfterCreate || !rigid) return false;
  const eng::Vec2 v = rigid->velocity();
  const float len = v.length();
  // The direction's horizontal part: a stopped body has none either.
  return len < kStillSpeed || std::fabs(v.x / len) < kStillSpeed;
}

// --- Walking ---------------------------------------------------------------------

bool EnemyControllerBase::isFlipped() const { return render && render->flipX; }

void EnemyControllerBase::Flip() {
  if (!rigid) return;
  const float speed = isSliding ? slideVelocity : movementVelocity;
  eng::Vec2 v = rigid->velocity();
  if (isFlipped()) {
    if (render) render->flipX = false;
    v.x = -speed;
  } else {
    if (render) render->flipX = true;
    v.x = speed;
  }
  rigid->setVelocity(v);
}

void EnemyControllerBase::Flip(bool GoLeft) {
  if (render) render->flipX = !GoLeft;
}

eng::Vec2 EnemyControllerBase::GetVelocity(bool flip) const {
  const float speed = isSliding ? slideVelocity : movementVelocity;
  float vx = entity().rotation().y == 0 ? -speed : speed;
  if (flip) vx = -vx;
  return {vx, 0};
}

void EnemyControllerBase::BeginWalk() {
  started = true;
  cancelInvoke();
  StartWalk();
}

void EnemyControllerBase::StartWalk() {
  if (!isWalkable) return;
  const eng::Vec2 v = GetVelocity(false);
  if (rigid) rigid->setVelocity(v);
  if (v.x != 0) {
    paused = false;
    // The walk always sets off the way the entity's rotation points; the face must agree, or a
    // shell that stopped while sliding right would walk off left facing right.
    if (render && entity().rotation().y == 0) render->flipX = v.x > 0;
  }
  WalkAnimation();
}

void EnemyControllerBase::show(const std::string& sprite) {
  shownSprite_ = sprite;
  if (render) render->setSprite(sprite);
}

void EnemyControllerBase::WalkAnimation() {
  if (animationSpeed <= 0 || walkSprites.empty()) return;
  const int count = static_cast<int>(walkSprites.size());
  currentFrame = (currentFrame + 1) % count;
  show(walkSprites[currentFrame]);
  if (canShot && shotEveryLoopCount >= 1 && currentFrame == count - 1)
    shotCycleAfterWalkLoop();
  else
    invoke(&EnemyControllerBase::WalkAnimation, animationSpeed);
}

void EnemyControllerBase::shotCycleAfterWalkLoop() {
  if (walkLoopsCount == shotEveryLoopCount) {
    cancelInvoke(&EnemyControllerBase::WalkAnimation);
    invoke(&EnemyControllerBase::ShotAnimation, animationSpeed);
  } else {
    invoke(&EnemyControllerBase::WalkAnimation, animationSpeed);
  }
  walkLoopsCount = walkLoopsCount % shotEveryLoopCount + 1;
}

void EnemyControllerBase::ShotAnimation() {
  if (ShotSprites.empty()) {
    invoke(&EnemyControllerBase::WalkAnimation, animationSpeed);
    return;
  }
  const int count = static_cast<int>(ShotSprites.size());
  currentFrame = (currentFrame + 1) % count;
  show(ShotSprites[currentFrame]);
  if (currentFrame == shotOnFrame) invoke(&EnemyControllerBase::InstatiateBullet, animationSpeed);
  if (currentFrame != count - 1) {
    invoke(&EnemyControllerBase::ShotAnimation, animationSpeed);
    return;
  }
  ++shotCountDone;
  cancelInvoke(&EnemyControllerBase::ShotAnimation);
  currentFrame = 0;
  if (shotCountDone == shotCount) {
    shotCountDone = 0;
    invoke(&EnemyControllerBase::WalkAnimation, animationSpeed);
  } else {
    invoke(&EnemyControllerBase::ShotAnimation, animationSpeed);
  }
}

void EnemyControllerBase::InstatiateBullet() {
  if (BulletPrefab.empty()) return;
  const eng::Vec3 p = entity().position();
  scene().instantiate(BulletPrefab, {p.x + spawnBulletAtPosition.x, p.y + spawnBulletAtPosition.y, 0});
}

// --- Shell, lives, blink ---------------------------------------------------------

void EnemyControllerBase::StopMovement() {
  tweens().stopAll(&entity());
  isSliding = false;
  paused = true;
  if (rigid) {
    rigid->setGravityScale(0);
    rigid->setVelocity({0, 0});
    rigid->setBodyType(eng::Rigidbody::BodyType::Kinematic);
  }
  cancelInvoke();
}

void EnemyControllerBase::ResumeMovementInvoke() {
  invoke(&EnemyControllerBase::ResumeMovement, increaseLifeTime);
}

void EnemyControllerBase::ResumeMovement() {
  paused = false;
  ++lifes;
  ResetRigid();
  StartWalk();
}

void EnemyControllerBase::ResetRigid() {
  if (rigid) {
    rigid->setBodyType(eng::Rigidbody::BodyType::Dynamic);
    rigid->setGravityScale(1);
  }
  if (coll) coll->setTrigger(false);
}

void EnemyControllerBase::DecreaseLife() {
  --lifes;
  if (lifes <= 0) {
    Die();
  } else if (lifes == pauseEnemyWhenLifesCount) {
    StopMovement();
    if (dieSprites.size() == 1) show(dieSprites[0]);
    invoke(&EnemyControllerBase::ResumeMovement, increaseLifeTime);
  } else if (animateWhenDecreaseLife) {
    DecreaseLifeAnimation(0);
  }
}

void EnemyControllerBase::DecreaseLifeAnimation(int i) {
  if (i == 0) isProtected = true;
  if (i >= kBlinkSteps) {
    isProtected = false;
    return;
  }
  // The remaining fades are laid out at once, each starting where the one before ends, so frame
  // rounding does not stretch the 0.8 s: 0.4 alpha on even steps, full on odd ones.
  for (int k = i; k < kBlinkSteps; ++k) {
    eng::Tween& t =
        tweens().fade(&entity(), k % 2 == 0 ? 0.4f : 1.0f, kBlinkStep).delay((k - i) * kBlinkStep);
    if (k == kBlinkSteps - 1) t.onComplete([this] { DecreaseLifeAnimation(kBlinkSteps); });
  }
}

void EnemyControllerBase::DecreaseLifeToZero() {
  lifes = 0;
  Die();
}

void EnemyControllerBase::Slide(bool left) {
  paused = false;
  cancelInvoke();
  ResetRigid();
  isSliding = true;
  if (render) render->flipX = !left;
  if (rigid) rigid->setVelocity({left ? -slideVelocity : slideVelocity, 0});
}

}  // namespace game
