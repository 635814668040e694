/*
 * Drives a shot from launch to removal. Collisions only change its vertical speed; the fixed step
 * then compares the horizontal speed with the launch speed to detect an obstacle. Disable() hides
 * the shot and starts the explosion, and a later step destroys the entity.
 */
#include "game/player/BulletController.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/ShotExplosion.h"

namespace game {

void BulletController::Awake() {
  rigid = entity().getComponent<eng::Rigidbody>();
  render = entity().getComponent<eng::SpriteRenderer>();
  explodeParticle = entity().getComponentInChildren<ShotExplosion>();
  const PlayerController* player = GameManager::Instance().playerController.get();
  // Without a player the shot flies right.
  initVelocity = (player && player->isFlipped()) ? -kSpeed : kSpeed;
  if (rigid) rigid->setVelocity({initVelocity, 0});
  isActive = true;
  EntityLayers::apply(scene());
}

void BulletController::OnCollisionEnter(eng::Collider& /*other*/) {
  // The horizontal speed is kept as the collision left it, so FixedUpdate can still see a loss.
  if (rigid) rigid->setVelocity({rigid->velocity().x, 8});
}

void BulletController::FixedUpdate() {
  if (!rigid) return;
  const eng::Vec2 v = rigid->velocity();
  // Extra downward speed, added only while falling, makes the descent steeper than the rise.
  if (v.y < 0) rigid->setVelocity({v.x, v.y - 1.5f});
  // With no explosion attached, the shot goes on the first step after Disable().
  if (particleStarted && (!explodeParticle || explodeParticle->hasPlayed())) {
    DestroyObject();
    return;
  }
  if (const eng::Camera2D* cam = eng::Camera2D::main()) {
    const float dx = entity().position().x - cam->entity().position().x;
    if (std::fabs(dx) > GameManager::Instance().cameraWidth * 0.5f) {
      DestroyObject();
      return;
    }
  }
  if (!isActive) return;
  const float vx = rigid->velocity().x;
  // Launched at 25, a speed of 24 triggers this; launched at -25, so does -24.
  if ((initVelocity > 0 && vx < initVelocity) || (initVelocity < 0 && vx > initVelocity)) Disable();
}

void BulletController::Disable() {
  if (render) render->setColor({1, 1, 1, 0});
  // Stops the speed test from calling Disable() again on the zero velocity set below.
  isActive = false;
  if (rigid) {
    rigid->setBodyType(eng::Rigidbody::BodyType::Kinematic);
    rigid->setVelocity({0, 0});
  }
  if (explodeParticle) explodeParticle->Play();
  particleStarted = true;
}

void BulletController::DestroyObject() { scene().destroy(&entity()); }

}  // namespace game
