#pragma once
#include "engine/core/Behaviour.h"
#include "game/entities/EntityLayers.h"

namespace eng {
class Rigidbody;
class SpriteRenderer;
}  // namespace eng

namespace game {

class ShotExplosion;

// The player's bouncing shot: flies level, hops along the ground, explodes when something slows
// it, and is removed off screen or once its explosion has played.
class BulletController : public eng::Behaviour {
 public:
  bool isActive = false;
  eng::Rigidbody* rigid = nullptr;
  float initVelocity = 0;
  ShotExplosion* explodeParticle = nullptr;
  bool particleStarted = false;
  eng::SpriteRenderer* render = nullptr;

  static constexpr float kSpeed = 25;
  static constexpr int kBulletLayer = EntityLayers::Bullet;

  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter(eng::Collider& other) override;

  void Disable();
  void DestroyObject();
};

}  // namespace game
