#include "game/entities/MovingPlatformHorizontal.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"

namespace game {

namespace {
// A turn is taken within this of the end, so float rounding cannot leave the platform creeping.
constexpr float kArrive = 1e-3f;
}  // namespace

void MovingPlatformHorizontal::Init() {
  initX = entity().position().x;
  maxX = initX + static_cast<float>(distance);
  HorizontalVelocity = 6 + 2 * static_cast<float>(eng::Random::value());
}

void MovingPlatformHorizontal::StartMovement() {
  if (distance > 0) setVelocity({HorizontalVelocity, 0});
}

void MovingPlatformHorizontal::update() {
  if (!started || distance <= 0) return;
  const float x = entity().position().x;
  if ((goRight && x >= maxX - kArrive) || (!goRight && x <= initX + kArrive)) {
    // The last step may have been shortened to end on the mark; the turn is at full speed.
    setVelocity({goRight ? HorizontalVelocity : -HorizontalVelocity, 0});
    ChangeHorizontalVelocity();
  }
  const float speed = goRight ? HorizontalVelocity : -HorizontalVelocity;
  setVelocity({towards(x, goRight ? maxX : initX, speed), 0});
}

}  // namespace game
