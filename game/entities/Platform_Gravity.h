#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// A platform that hangs until the player's feet touch it, then falls a moment later (even if the
// player has left it by then), and is gone once it drops below the level.
class Platform_Gravity : public eng::Behaviour {
 public:
  static constexpr double kDelay = 0.05;
  static constexpr float kGoneBelow = -14;

  void setDynamicBody();
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  bool touched_ = false;
};

}  // namespace game
