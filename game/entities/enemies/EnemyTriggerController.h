#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {
class BoxCollider;
}

namespace game {

class EnemyControllerBase;

// The enemy's contact sensor on a child entity: a trigger copy of the enemy's box that hands what
// touches it to the enemy's contact rules.
class EnemyTriggerController : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> enemy;
  eng::BoxCollider* collider = nullptr;

  void Awake() override;
  // The engine reports the first step of a contact as enter and then stay, so the enemy hears its
  // enter rules before its stay rules, as the contact begins.
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;

 private:
  EnemyControllerBase* base() const;
};

}  // namespace game
