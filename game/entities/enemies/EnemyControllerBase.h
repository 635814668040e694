#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/entities/enemies/EnemyControllerFields.h"

namespace eng {
class BoxCollider;
class Collider;
class Rigidbody;
class SpriteAnimator;
class SpriteRenderer;
}  // namespace eng

namespace game {

// The behaviour every enemy and boss carries: lives, walking and its frames, turning, the shell
// (pause and slide) modes, the blink after a hit, the shooting cycle, the deaths and their points,
// and the reactions to what its sensor (EnemyTriggerController) meets. The sprite's horizontal
// mirror doubles as the direction: mirrored means moving right.
class EnemyControllerBase : public eng::Behaviour, public EnemyControllerFields {
 public:
  bool isWalkable = false;
  int walkLoopsCount = 0;
  bool started = false;
  eng::Rigidbody* rigid = nullptr;
  eng::SpriteRenderer* render = nullptr;
  eng::SpriteAnimator* animator = nullptr;
  eng::BoxCollider* coll = nullptr;
  int currentFrame = 0;
  bool isSliding = false;
  bool paused = false;
  bool isProtected = false;
  int shotCountDone = 0;

  void Awake() override;
  void FixedUpdate() override;

  // --- Queries -------------------------------------------------------------------
  bool Started() const { return started; }
  bool isDead() const { return lifes < 1; }
  bool isPaused() const { return paused; }
  bool GetSliding() const { return isSliding; }
  bool GetProtected() const { return isProtected; }
  bool isFlipped() const;

  // --- Walking -------------------------------------------------------------------
  void setPaused(bool pause) { paused = pause; }
  void Flip();
  void Flip(bool GoLeft);
  eng::Vec2 GetVelocity(bool flip) const;
  void BeginWalk();
  void StartWalk();
  void WalkAnimation();
  void ShotAnimation();
  void InstatiateBullet();

  // --- Shell, lives, blink -------------------------------------------------------
  void StopMovement();
  void ResumeMovementInvoke();
  void ResumeMovement();
  void ResetRigid();
  void DecreaseLife();
  void DecreaseLifeAnimation(int i);
  void DecreaseLifeToZero();
  void IncreaseLife() { ++lifes; }
  void Slide(bool left);

  // --- Deaths ----------------------------------------------------------------------
  void Die();
  void DieFlipVertical();
  void DieAnimation(bool fadeOut);
  void DieAnimationFallDown();
  void FadeOut();
  void DisableEnemy();

  // --- Contacts from the sensor -------------------------------------------------
  void TriggerEnter2D(eng::Collider& other);
  void TriggerStay2D(eng::Collider& other);

  // Points a death is worth.
  int deathPoints() const { return isBoss ? 7000 : 100; }
  // The sprite on show, by name (empty before the first).
  const std::string& shownSprite() const { return shownSprite_; }

  // Physics engines rarely leave a blocked or resting velocity at exactly zero: below this it counts
  // as zero.
  static constexpr float kStillSpeed = 1e-3f;
  // The blink after a hit: eight fades of 0.1 s.
  static constexpr int kBlinkSteps = 8;
  static constexpr double kBlinkStep = 0.1;
  // Below this height an enemy has left the level.
  static constexpr float kFallOutY = -14;

 private:
  std::string shownSprite_;

  void show(const std::string& sprite);
  // Below kFallOutY: an enemy is removed, a boss is defeated and kept.
  void fellOut();
  void showFirstDieSprite();
  bool inView() const;
  bool walkBlocked() const;
  void shotCycleAfterWalkLoop();
  eng::Routine DieAnimationLong(bool fadeOut);
  static EnemyControllerBase* enemyOf(eng::Collider& other);
  void hitByBullet(eng::Collider& other);
  void slideInto(EnemyControllerBase& other);
};

}  // namespace game
