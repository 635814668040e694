#include "game/entities/MovingPlatformVertical.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

namespace {
constexpr float kArrive = 1e-3f;
}  // namespace

void MovingPlatformVertical::Init() {
  VerticalVelocity = 6 + 2 * static_cast<float>(eng::Random::value());
  initY = entity().position().y;
  // With no room to rise it would turn every step and shake in place.
  if (initY >= kTop - kArrive)
    eng::logLine("vertical platform at x " + std::to_string(entity().position().x) + ": it starts at y " +
                 std::to_string(initY) + ", not below the top of its track (7); it stands still");
}

void MovingPlatformVertical::StartMovement() {
  if (initY < kTop - kArrive) setVelocity({0, VerticalVelocity});
}

void MovingPlatformVertical::update() {
  if (!started || initY >= kTop - kArrive) return;
  const float y = entity().position().y;
  if ((goUp && y >= kTop - kArrive) || (!goUp && y <= initY + kArrive)) {
    // The turn hands the full downward speed to a passenger at once.
    setVelocity({0, goUp ? VerticalVelocity : -VerticalVelocity});
    ChangeVerticalVelocity();
  }
  const float speed = goUp ? VerticalVelocity : -VerticalVelocity;
  const float step = towards(y, goUp ? kTop : initY, speed);
  setVelocity({0, step});
  // The last, short step up to the top would leave a rider rising at full speed and throw it off,
  // so that the turn could not take it down along: it slows with the platform.
  if (goUp && step < speed) setPlayerVelocity({0, step});
}

}  // namespace game
