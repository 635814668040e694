#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

// The sensor on top of a crumbling block: hands the feet arriving and leaving to the block.
class Stand_Destroy_Block_Top : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> parent;

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
};

}  // namespace game
