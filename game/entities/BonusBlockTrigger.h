#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

// The sensor under a bonus block: hands what enters it to the block.
class BonusBlockTrigger : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> parent;

  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
