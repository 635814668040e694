#include "game/entities/PlatformJoint.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"

namespace game {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

eng::Vec2 PlatformJoint::swingOffset(double seconds) const {
  const double angle =
      period > 0 ? amplitude * kPi / 180 * std::sin(2 * kPi * seconds / static_cast<double>(period)) : 0;
  return {static_cast<float>(length * std::sin(angle)), static_cast<float>(-length * std::cos(angle))};
}

// At rest the platform hangs straight below the pivot.
void PlatformJoint::Init() {
  const eng::Vec2 rest = swingOffset(0);
  entity().setLocalPosition({rest.x, rest.y, 0});
}

void PlatformJoint::StartMovement() { swingTime = 0; }

// The body moves only by velocity, each step ending exactly on the arc, so a rider's contact holds
// and the swing never drifts.
void PlatformJoint::update() {
  if (!started) return;
  const double dt = eng::Time::fixedDeltaTime();
  if (dt <= 0) return;
  swingTime += dt;
  const eng::Vec3 local = entity().localPosition();
  const eng::Vec2 next = swingOffset(swingTime);
  const float inv = static_cast<float>(1 / dt);
  const eng::Vec2 v{(next.x - local.x) * inv, (next.y - local.y) * inv};
  // Turning from rising to sinking hands the new speed to a rider, as other platforms do.
  const bool turnsDown = velocity().y > 0 && v.y < 0;
  setVelocity(v);
  if (turnsDown) setPlayerVelocity(v);
}

}  // namespace game
