#pragma once
#include "engine/core/Behaviour.h"
#include "game/level/BonusTypes.h"

namespace game {

// A bonus block: what it releases is set by the level builder from the map.
class Block_Bonus : public eng::Behaviour {
 public:
  BonusType type = BonusType::Coin;
};

}  // namespace game
