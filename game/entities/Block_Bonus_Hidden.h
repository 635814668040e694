#pragma once
#include "engine/core/Behaviour.h"
#include "game/level/BonusTypes.h"

namespace game {

// An invisible bonus block that shows itself when bumped from below.
class Block_Bonus_Hidden : public eng::Behaviour {
 public:
  BonusType type = BonusType::Coin;
};

}  // namespace game
