#pragma once
#include "engine/core/Behaviour.h"
#include "game/level/BonusTypes.h"

namespace game {

// A breakable brick; the map gives its look and whether it holds a bonus.
class DestroyBlock : public eng::Behaviour {
 public:
  int spriteType = 0;
  bool hasBonus = false;
  BonusType type = BonusType::Coin;
};

}  // namespace game
