#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Entity;
}

namespace game {

// The spider's thread. Cutting it (destroying its entity) costs the spider (mainSpider) a life,
// which drops it.
class EnemySpiderWeb : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> mainSpider;

  void OnDestroy() override;
};

}  // namespace game
