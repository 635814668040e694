#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Rigidbody;
}

namespace game {

// Horizontal distance from an entity to the view's centre; without a camera, farther than anything.
float distanceToView(const eng::Entity& e);

// What every moving platform shares: it waits until it comes near the view, then moves its
// kinematic body by velocity, one physics step at a time; a player standing on it is carried along
// sideways and, when the platform turns downwards, sinks with it instead of floating off.
class MovingPlatformBase : public eng::Behaviour {
 public:
  bool collidesWithPlayer = false;
  eng::Ref<eng::Rigidbody> playerRigid;
  eng::Ref<eng::Entity> player;
  eng::Rigidbody* rigid = nullptr;
  bool goUp = true;
  bool goRight = true;
  float lastXPos = 0;
  bool firstChange = true;
  bool started = false;

  // A platform starts once the view's centre is this many view widths away or nearer.
  static constexpr float kStartReach = 0.75f;

  bool Started() const { return started; }
  void setStarted(bool value) { started = value; }
  void ChangeVerticalVelocity();
  void ChangeHorizontalVelocity();
  void setPlayerVelocity(eng::Vec2 vel);

  // Called every physics step, once at creation, and once when the platform comes near the view.
  virtual void update() {}
  virtual void Init() {}
  virtual void StartMovement() {}

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 protected:
  eng::Vec2 velocity() const;
  void setVelocity(eng::Vec2 v);
  // The speed along one axis for the coming step that ends it exactly at `limit` rather than past
  // it, so a platform never leaves its track by a step's overshoot.
  static float towards(float at, float limit, float speed);

 private:
  void findPlayer();
};

}  // namespace game
