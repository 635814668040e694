#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Entity;
}

namespace game {

// The frog's feet: a small trigger under it that tells the frog (mainEnemy) what it lands on.
class EnemyFrogTrigger : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> mainEnemy;

  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
