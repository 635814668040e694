#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Entity;
class Rigidbody;
class SpriteRenderer;
}  // namespace eng

namespace game {

class EnemyControllerBase;
class EnemyKindFields;

// Swims up towards the player in thrusts and sinks, ever slower, in between; it gives up the
// chase once the player has left the bonus area.
class EnemyOctopus : public eng::Behaviour {
 public:
  std::string spr1;  // sinking
  std::string spr2;  // thrusting
  EnemyControllerBase* baseScript = nullptr;
  eng::Rigidbody* rigid = nullptr;
  bool started = false;
  eng::SpriteRenderer* render = nullptr;
  bool canJump = true;
  float posFall = 0;
  eng::Ref<eng::Entity> player;

  // How far it sinks before it may thrust again; the thrust's speeds.
  static constexpr float kSinkBeforeThrust = 1.5625f;
  static constexpr float kThrustUp = 21;
  static constexpr float kChaseReach = 7.8125f;
  static constexpr float kChaseSpeed = 11;
  // Each frame of sinking keeps this much of the fall speed.
  static constexpr float kSinkDamping = 0.9f;

  // The values a template file may set.
  void readFields(EnemyKindFields& f);
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  std::string shown_;
  void show(const std::string& sprite);
  void sink();
  bool mayThrust() const;
  void thrust();
};

}  // namespace game
