/*
 * Runs an endless column of sinking platforms. The main starts them together through startGoDown,
 * and each sub's update then wraps it to the top. They share main->last, which every wrap reads
 * for its height and then overwrites.
 */
#include "game/entities/MovingPlatformVerticalMulti.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "game/entities/MovingPlatformBase.h"
#include "game/level/GameManager.h"

namespace game {

void MovingPlatformVerticalMultiMain::Update() {
  if (started) return;
  if (distanceToView(entity()) >= GameManager::Instance().cameraWidth) return;
  started = true;
  for (const eng::Ref<eng::Entity>& e : smalls)
    if (e)
      if (auto* sub = e->getComponent<MovingPlatformVerticalMultiSub>()) sub->startGoDown();
}

void MovingPlatformVerticalMultiSub::Init() {
  // Index 0 starts at 14, index 1 at 6.2 and index 2 at -1.6.
  entity().setPosition({entity().position().x, kTop - spacing * static_cast<float>(index), 0});
  if (mainPar) main = mainPar->getComponent<MovingPlatformVerticalMultiMain>();
}

void MovingPlatformVerticalMultiSub::startGoDown() { setVelocity({0, -kSpeed}); }

// The wrap happens below the level, out of sight, so it is the one place a platform jumps.
void MovingPlatformVerticalMultiSub::update() {
  if (!main || entity().position().y >= kBottom) return;
  const eng::Entity* top = main->last.get();
  // Measured from where the top platform is now, so the gap is exact however far this one sank
  // below kBottom.
  const float y = top ? top->position().y + spacing : kTop;
  if (rigid) rigid->setPosition({entity().position().x, y});
  // The next platform to wrap must stack on this one, not on the same spot.
  main->last = &entity();
}

}  // namespace game
