#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {
class BoxCollider;
}

namespace game {

// The running mushroom's sensor (its width, 80 % of its height, so the ground under it stays out):
// hands walls and bumped blocks to the mushroom, and takes the mushroom along when it goes.
class Mushroom_Trigger : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> parent;
  eng::BoxCollider* coll = nullptr;

  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnDestroy() override;
};

}  // namespace game
