#pragma once
#include "game/entities/MovingPlatformBase.h"

namespace game {

// A platform that rises from its start height to height 7 and sinks back, over and over, at a
// speed chosen once between 6 and 8 units a second. One placed at or above 7 stands still.
class MovingPlatformVertical : public MovingPlatformBase {
 public:
  float VerticalVelocity = 0;
  float initY = 0;

  static constexpr float kTop = 7;

  void Init() override;
  void StartMovement() override;
  void update() override;
};

}  // namespace game
