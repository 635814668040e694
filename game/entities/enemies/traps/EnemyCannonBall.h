#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class EnemyKindFields;

// A shot that a shooting enemy releases (its BulletPrefab): flies left at a fixed speed, spinning,
// and is removed once no camera sees it. The enemy base on the same entity does the hurting.
class EnemyCannonBall : public eng::Behaviour {
 public:
  bool started = false;
  std::string audioClip;  // played at launch while in view; empty for none

  static constexpr float kSpeed = 10;
  static constexpr float kSpinPerFrame = 5;

  void readFields(EnemyKindFields& f);
  void Start() override;
  void Update() override;
};

}  // namespace game
