#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
class BoxCollider;
}

namespace game {

// The balloon a bonus block releases (tag "BonusBaloon"): sinks from high above to 6 units over
// the block and only then can be caught.
class Baloon_Bonus_Block : public eng::Behaviour {
 public:
  eng::BoxCollider* collider = nullptr;

  void Awake() override;
  void start(float y);
  void activateBaloon();

  static constexpr float kAboveBlock = 6;
  static constexpr double kSinkTime = 2;
};

}  // namespace game
