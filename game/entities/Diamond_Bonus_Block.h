#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace game {

// The diamond a bonus block releases (tag "Diamond"): rises, then bobs for 10 s before it goes.
class Diamond_Bonus_Block : public eng::Behaviour {
 public:
  void Awake() override;
  void Animate();
  eng::Routine Disable();

  static constexpr double kLifetime = 10;
};

}  // namespace game
