#include "game/entities/MovingPlatformZigZag.h"

#include "engine/core/Entity.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {

// Each leg ends in the first step whose height lies in its band: (low, high) in units of the
// leg's height above the start. Legs 0..3 climb, 4..7 come down.
struct Leg {
  float low, high;
};
constexpr Leg kLegs[8] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {2, 3}, {1, 2}, {0, 1}, {-1, 0}};

}  // namespace

void MovingPlatformZigZag::Init() {
  const eng::Vec3 p = entity().position();
  entity().setPosition({p.x - distance * 0.5f, p.y, 0});
  initY = p.y;
  initX = p.x - distance * 0.5f;
}

void MovingPlatformZigZag::StartMovement() { setVelocity({kSpeed, kSpeed}); }

// Rather than snapping x at each turn, the step that would pass a leg's end is shortened to end on
// it: the body only ever moves by velocity, so a rider's contact holds.
void MovingPlatformZigZag::update() {
  if (!started || distance <= 0) return;
  const eng::Vec2 p = entity().position().xy();
  const Leg& leg = kLegs[direction];
  if (p.y > initY + leg.low * distance && p.y < initY + leg.high * distance) {
    const float vy = velocity().y > 0 ? kSpeed : -kSpeed;
    setVelocity({0, vy});
    if (direction == 3) {
      ChangeVerticalVelocity();
      goUp = false;
    } else if (direction == 7) {
      setVelocity({0, -velocity().y});
      goUp = true;
    }
    direction = (direction + 1) % 8;
  }
  // Even legs run right, odd ones left.
  const bool left = direction % 2 == 1;
  const float vx = towards(p.x, updatePos(left), left ? -kSpeed : kSpeed);
  setVelocity({vx, velocity().y > 0 ? kSpeed : -kSpeed});
}

}  // namespace game
