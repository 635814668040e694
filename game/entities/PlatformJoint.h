#pragma once
#include "game/entities/MovingPlatformBase.h"

namespace game {

// A platform hung from a pivot on a stiff arm that a motor swings to and fro like a pendulum: the
// platform stays level and sweeps an arc below the pivot, carrying a player who stands on it. The
// pivot is the entity's parent (the map point); the arm is drawn by a PlatformQuadLine.
class PlatformJoint : public MovingPlatformBase {
 public:
  float length = 3;      // from the pivot to the platform, in units
  float amplitude = 50;  // greatest swing either side of straight down, in degrees
  float period = 4;      // seconds for a swing there and back
  double swingTime = 0;  // seconds the motor has run

  // Where the platform is, in the pivot's frame, after `seconds` of swinging.
  eng::Vec2 swingOffset(double seconds) const;

  void Init() override;
  void StartMovement() override;
  void update() override;
};

}  // namespace game
