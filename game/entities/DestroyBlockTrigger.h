#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

// The sensor under a brick: hands what enters it to the brick.
class DestroyBlockTrigger : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> parent;

  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
