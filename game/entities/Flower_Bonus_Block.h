#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// The flower a bonus block releases for a big player (tag "Mushroom"): rises and stays.
class Flower_Bonus_Block : public eng::Behaviour {
 public:
  void Awake() override;
};

}  // namespace game
