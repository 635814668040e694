#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class EnemyControllerBase;
class EnemyKindFields;

// A bar of chain turning about its anchor (the entity's position) once the enemy has come into
// view. Unless StaticSpeed is set, each chain picks its own way round and a speed of 50 to 79
// degrees a second when it is made, so neighbouring chains drift apart.
class EnemyChain : public eng::Behaviour {
 public:
  float rotateAngle = 1;  // degrees per second
  bool StaticSpeed = false;
  int direction = 1;  // +1 clockwise (the spin decreases), -1 the other way
  EnemyControllerBase* baseScript = nullptr;

  void readFields(EnemyKindFields& f);
  void Awake() override;
  void Update() override;
};

}  // namespace game
