#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class EnemyKindFields;

// A spinning saw blade: it turns from the first frame, whether or not anyone sees it.
class EnemySaw : public eng::Behaviour {
 public:
  float rotateAngle = 1;  // degrees per frame

  void readFields(EnemyKindFields& f);
  void Update() override;
};

}  // namespace game
