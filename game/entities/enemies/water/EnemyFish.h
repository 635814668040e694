#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class EnemyControllerBase;
class EnemyKindFields;

// A swimmer of the water bonus area: the base swims it left, and it is gone once it reaches the
// area's left end (4 units in from where the area begins).
class EnemyFish : public eng::Behaviour {
 public:
  EnemyControllerBase* baseScript = nullptr;

  static constexpr float kGoneInsideArea = 4;

  // The values a template file may set.
  void readFields(EnemyKindFields& f);
  void Awake() override;
  void Update() override;
};

}  // namespace game
