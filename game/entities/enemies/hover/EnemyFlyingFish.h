#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class EnemyControllerBase;
class EnemyKindFields;

// Leaps out of the water, high up into the view, when the player comes within 4 units, and
// drops back; it rests 2 s below before it can leap again.
class EnemyFlyingFish : public eng::Behaviour {
 public:
  float delayGoDown = 3;
  // Seconds per unit of height, up and down.
  float moveSpeedUp = 2;
  float moveSpeedDown = 1;
  bool started = false;
  float initY = 0;
  float moveTo = 0;
  bool canAttack = true;

  static constexpr float kAttackDistance = 4.0f;
  static constexpr double kRest = 2.0;

  // The values a template file may set.
  void readFields(EnemyKindFields& f);
  void Awake() override;
  void Start() override;
  void Update() override;
  void moveUp();
  void moveDown();
  void reset();
  void enableAttack();

 private:
  EnemyControllerBase* base_ = nullptr;
};

}  // namespace game
