#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class EnemyKindFields;

// A stone a flying enemy drops (its BulletPrefab): it falls straight down at a fixed speed through
// everything until it leaves the level. The enemy base on the same entity does the hurting.
class EnemyStone : public eng::Behaviour {
 public:
  static constexpr float kFallSpeed = 15;

  void readFields(EnemyKindFields&) {}
  void Start() override;
};

}  // namespace game
