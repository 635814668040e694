#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// The air bubble of a swim stroke: rises at 10 units a second and is gone at the top of the level.
class SwimBubble : public eng::Behaviour {
 public:
  static constexpr float kTopY = 15;
  static constexpr float kSecondsPerUnit = 0.1f;

  void Awake() override;
  void Destroy();
};

}  // namespace game
