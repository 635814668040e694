#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {
class BoxCollider;
class Rigidbody;
}  // namespace eng

namespace game {

// The mushroom a bonus block releases for a small player (tag "Mushroom"; the star runs the same
// way, tagged "Shield"): rises out of the block, then runs along the ground, turning at walls and
// hopping off blocks bumped under it.
class MushroomBonus : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> child;
  float velocity = 5;
  eng::BoxCollider* coll = nullptr;
  eng::BoxCollider* collider2 = nullptr;
  eng::Rigidbody* rigid = nullptr;
  bool goRight = true;
  bool started = false;

  static constexpr float kRise = 1.62f;
  static constexpr float kHopSpeed = 9;

  void Awake() override;
  void Update() override;
  void TriggerEnter2D(eng::Collider& other);
  void Activate();
  void ActivateInvoke();
};

}  // namespace game
