#pragma once
#include "game/entities/MovingPlatformBase.h"

namespace game {

// A platform that climbs in four diagonal legs between initX and initX + distance, then comes down
// the same way in four more, at 6 units a second on each axis.
class MovingPlatformZigZag : public MovingPlatformBase {
 public:
  float distance = 4;
  float initX = 0;
  float initY = 0;
  int direction = 0;

  static constexpr float kSpeed = 6;

  void Init() override;
  void StartMovement() override;
  void update() override;
  // The end of the current leg: initX when `left`, else initX + distance.
  float updatePos(bool left) const { return left ? initX : initX + distance; }
};

}  // namespace game
