#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

class PlayerController;

// The feet sensor: forwards its trigger contacts to the player's ground bookkeeping.
class PlayerFeetController : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> player;
  eng::Ref<PlayerController> playerController;

  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
};

}  // namespace game
