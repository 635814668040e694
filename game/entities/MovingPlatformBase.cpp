/*
 * Drives a platform from FixedUpdate: the subclass's update runs every step, and StartMovement
 * runs once when the view is near enough. Subclasses steer through setVelocity, towards and the
 * two turn methods, which keep goUp and goRight in line with the velocity. The trigger callbacks
 * track the player's feet; they share player, playerRigid and lastXPos to carry a rider sideways,
 * and collidesWithPlayer decides whether setPlayerVelocity acts.
 */
#include "game/entities/MovingPlatformBase.h"

#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera2D.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFeetController.h"

namespace game {

void MovingPlatformBase::Awake() {
  rigid = entity().getComponent<eng::Rigidbody>();
  lastXPos = entity().position().x;
  findPlayer();
}

// Init runs at the first step rather than at creation, so that the builder's values (the travel
// distance) are in place by then.
void MovingPlatformBase::Start() { Init(); }

void MovingPlatformBase::findPlayer() {
  if (player) return;
  player = scene().findWithTag("Player");
  if (player) playerRigid = player->getComponent<eng::Rigidbody>();
}

float distanceToView(const eng::Entity& e) {
  const eng::Camera2D* camera = eng::Camera2D::main();
  // Infinity fails the reach test for any finite camera width, so nothing starts without a camera.
  if (!camera) return std::numeric_limits<float>::infinity();
  return std::fabs(e.position().x - camera->entity().position().x);
}

void MovingPlatformBase::FixedUpdate() {
  // Runs before the start test, so update is also called while the platform still waits, and an
  // override that must not act yet has to check started itself.
  update();
  if (started) return;
  if (distanceToView(entity()) <= kStartReach * GameManager::Instance().cameraWidth) {
    StartMovement();
    started = true;
  }
}

eng::Vec2 MovingPlatformBase::velocity() const { return rigid ? rigid->velocity() : eng::Vec2{}; }

void MovingPlatformBase::setVelocity(eng::Vec2 v) {
  if (rigid) rigid->setVelocity(v);
}

// Expects a nonzero speed that points at the limit. At 6.9 with limit 7, speed 6 and a step of
// 0.02 s, the next position would be 7.02, so it returns 0.1 / 0.02 = 5.
float MovingPlatformBase::towards(float at, float limit, float speed) {
  const float step = static_cast<float>(eng::Time::fixedDeltaTime());
  if (step <= 0) return speed;
  const float next = at + speed * step;
  const bool past = speed > 0 ? next > limit : next < limit;
  return past ? (limit - at) / step : speed;
}

void MovingPlatformBase::OnTriggerEnter(eng::Collider& other) {
  if (other.entity().tag != "PlayerFeet") return;
  if (auto* feet = other.entity().getComponent<PlayerFeetController>(); feet && feet->player) {
    player = feet->player;
    playerRigid = player->getComponent<eng::Rigidbody>();
  }
  collidesWithPlayer = true;
  // Measuring restarts here, or the first carry would include the way travelled before the player
  // landed.
  lastXPos = entity().position().x;
}

void MovingPlatformBase::OnTriggerStay(eng::Collider& other) {
  if (other.entity().tag != "PlayerFeet") return;
  const float x = entity().position().x;
  if (x != lastXPos && player && playerRigid) {
    const auto* pc = player->getComponent<PlayerController>();
    // A walking player keeps its own pace; a standing one rides along, drawn smoothly with us.
    if (!pc || !pc->walkActivated) playerRigid->carryBy({x - lastXPos, 0});
  }
  // Updated even when the player walks, so that the shift is not saved up and applied in one jump
  // when the walk stops.
  lastXPos = x;
}

void MovingPlatformBase::OnTriggerExit(eng::Collider& other) {
  if (other.entity().tag == "PlayerFeet") collidesWithPlayer = false;
}

void MovingPlatformBase::setPlayerVelocity(eng::Vec2 vel) {
  if (!collidesWithPlayer || !playerRigid) return;
  // Only the vertical part is replaced; the player keeps its own sideways speed.
  playerRigid->setVelocity({playerRigid->velocity().x, vel.y});
}

void MovingPlatformBase::ChangeVerticalVelocity() {
  const eng::Vec2 v = velocity();
  const eng::Vec2 turned{v.x, -v.y};
  setVelocity(turned);
  // Only a turn from rising to sinking is passed on to the rider.
  if (v.y > 0 && turned.y < 0) setPlayerVelocity(turned);
  goUp = turned.y > 0;
}

void MovingPlatformBase::ChangeHorizontalVelocity() {
  const eng::Vec2 v = velocity();
  setVelocity({-v.x, v.y});
  goRight = -v.x > 0;
}

}  // namespace game
