#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class EnemyControllerBase;
class EnemyKindFields;

// A mine that bobs up and down in the water and explodes, once, when it is killed.
class EnemySeaBomb : public eng::Behaviour {
 public:
  float moveDistance = 1;
  bool started = false;
  EnemyControllerBase* baseScript = nullptr;
  float initY = 0;
  float moveTo = 0;
  float delayInit = 0;
  bool stoped = false;

  static constexpr double kLegTime = 1.0;

  // The values a template file may set.
  void readFields(EnemyKindFields& f);
  void Awake() override;
  void Start() override;
  void Update() override;
  void moveUp();
  void moveDown();
};

}  // namespace game
