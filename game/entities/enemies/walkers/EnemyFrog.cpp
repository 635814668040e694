/*
 * Runs a cycle of leap and rest on top of the shared enemy base. Update arms a repeating Jump once
 * the base has started; Jump unpauses the base, sets the velocity and plays the jump frames. The
 * feet sensor made in buildParts reports ground contact to TriggerEnter2D, which stops the body,
 * pauses the base and calls its WalkAnimation.
 */
#include "game/entities/enemies/walkers/EnemyFrog.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/entities/EntityLayers.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/entities/enemies/EnemyKindFields.h"
#include "game/entities/enemies/EnemyKinds.h"
#include "game/entities/enemies/KindLinks.h"
#include "game/entities/enemies/walkers/EnemyFrogTrigger.h"

namespace game {

void EnemyFrog::readFields(EnemyKindFields& f) {
  f.read("xVel", xVel);
  f.read("yVel", yVel);
  f.read("jumpSprites", jumpSprites);
}

void EnemyFrog::buildParts(eng::Scene& scene) {
  eng::Entity* feet = scene.createEntity("FrogFeet", &entity());
  feet->layer = EntityLayers::Detector;
  const auto* body = entity().getComponent<eng::BoxCollider>();
  // The sensor is centred on the body's bottom edge: a box 1 wide and 2 high with no offset gives
  // a sensor 0.6 wide at y -1. Without a box it sits at the entity's origin, 0.5 wide.
  const eng::Vec2 bottom = body ? body->offset() - eng::Vec2{0, body->size().y * 0.5f} : eng::Vec2{};
  const float width = body ? body->size().x * 0.6f : 0.5f;
  auto* box = feet->addComponent<eng::BoxCollider>();
  box->setTrigger(true);
  box->setSize({width, 0.1f});
  box->setOffset(bottom);
  feet->addComponent<EnemyFrogTrigger>()->mainEnemy = &entity();
}

void EnemyFrog::Awake() {
  render = entity().getComponent<eng::SpriteRenderer>();
  rigid = entity().getComponent<eng::Rigidbody>();
  baseScript = KindLinks::baseOf(entity());
}

void EnemyFrog::Update() {
  if (KindLinks::gamePaused() || !baseScript || !baseScript->Started()) return;
  if (baseScript->lifes <= 0) {
    cancelInvoke();
    return;
  }
  // The flag lets the timer be armed only once. The first leap comes kJumpEvery seconds later, not
  // at once.
  if (!started) {
    started = true;
    invokeRepeating(&EnemyFrog::Jump, kJumpEvery, kJumpEvery);
  }
}

// Uses baseScript unchecked, because Update arms this timer only after finding the base.
void EnemyFrog::Jump() {
  EnemyControllerBase& b = *baseScript;
  if (b.isDead()) return;
  b.setPaused(false);
  if (rigid) rigid->setVelocity({b.isFlipped() ? xVel : -xVel, yVel});
  // A wall met in the air turns the frog at its jump speed.
  b.movementVelocity = xVel;
  b.cancelInvoke();
  stopRoutine(jumpAnimation_);
  jumpAnimation_ = startRoutine(JumpAnimation());
}

eng::Routine EnemyFrog::JumpAnimation() {
  for (const std::string& sprite : jumpSprites) {
    if (render) render->setSprite(sprite);
    co_await eng::wait(kJumpFrame);
  }
}

void EnemyFrog::TriggerEnter2D(eng::Collider& other) {
  // Contacts made before the leap timer is armed are ignored, so a frog placed on the ground is
  // not paused by that first touch.
  if (other.entity().tag != "Physics" || !started || !baseScript || baseScript->isDead()) return;
  EnemyControllerBase& b = *baseScript;
  b.movementVelocity = 0;
  if (rigid) rigid->setVelocity({0, 0});
  b.setPaused(true);
  b.cancelInvoke();
  // The resting frames again, from a clean start.
  stopRoutine(jumpAnimation_);
  b.WalkAnimation();
}

}  // namespace game

HOPLANDS_ENEMY_KIND(EnemyFrog)
