#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {
class BoxCollider;
}

namespace game {

class PlayerController;

// The body sensor: covers exactly the player's solid box and forwards every trigger contact to the
// player's contact rules.
class PlayerTriggerController : public eng::Behaviour {
 public:
  eng::BoxCollider* coll = nullptr;
  eng::Ref<eng::Entity> player;
  eng::Ref<PlayerController> playerController;

  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
};

}  // namespace game
