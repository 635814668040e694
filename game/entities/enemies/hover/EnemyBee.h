#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class EnemyControllerBase;
class EnemyKindFields;

// Hovers up moveDistance units and back down, `delay` seconds each way, until it dies.
class EnemyBee : public eng::Behaviour {
 public:
  float delay = 3;
  float moveDistance = 1;
  float moveTo = 0;
  bool started = false;
  EnemyControllerBase* baseScript = nullptr;
  float initY = 0;

  // The values a template file may set.
  void readFields(EnemyKindFields& f);
  void Awake() override;
  void Start() override;
  void Update() override;
  void moveUp();
  void moveDown();
};

}  // namespace game
