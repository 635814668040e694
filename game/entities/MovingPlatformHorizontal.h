#pragma once
#include "game/entities/MovingPlatformBase.h"

namespace game {

// A platform that travels back and forth between its start x and start x + distance, at a speed
// chosen once between 6 and 8 units a second. A distance of 0 or less leaves it standing.
class MovingPlatformHorizontal : public MovingPlatformBase {
 public:
  int distance = 10;
  float initX = 0;
  float maxX = 0;
  float HorizontalVelocity = 0;

  void Init() override;
  void StartMovement() override;
  void update() override;
};

}  // namespace game
