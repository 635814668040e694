#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Collider;
class Entity;
}  // namespace eng

namespace game {

// The spider's thread. A shot of the player's that flies into it cuts it (the shot is spent);
// cutting it (destroying its entity) costs the spider (mainSpider) a life, which drops it.
class EnemySpiderWeb : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> mainSpider;

  void OnTriggerEnter(eng::Collider& other) override;
  void OnDestroy() override;
};

}  // namespace game
