#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

// The leaping boss's foot sensor, on a child entity: hands every collider that enters it to the
// boss's landing rule (EnemyBoss2::TriggerEnter2D).
class EnemyBossTrigger : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> mainEnemy;

  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
