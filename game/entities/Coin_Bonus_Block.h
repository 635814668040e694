#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// The coin a bonus block releases: pops up and vanishes, and counts (50 points and one coin) the
// moment it appears; the player never touches it.
class Coin_Bonus_Block : public eng::Behaviour {
 public:
  void Awake() override;
  void Destroy();

  static constexpr int kPoints = 50;
};

}  // namespace game
