#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class EnemyControllerBase;
class EnemyKindFields;

// A flier that patrols the stretch from its start to changeDirectionAfterDistance units left of
// it, turning at either end. The enemy base does the flying and everything else.
class EnemyBird : public eng::Behaviour {
 public:
  int changeDirectionAfterDistance = 5;
  float initX = 0;

  // The values a template file may set.
  void readFields(EnemyKindFields& f);
  void Start() override;
  void FixedUpdate() override;

 private:
  EnemyControllerBase* baseScript = nullptr;
};

}  // namespace game
