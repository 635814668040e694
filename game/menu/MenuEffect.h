#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// A decorative twinkle on the menu: it comes in after a random moment (up to 1 s) and then pulses
// its image, each one at its own slow pace ("Menu_Effect").
class MenuEffect : public eng::Behaviour {
 public:
  float speed = 0;                               // the animation's pace, 0.1 to 0.3 once started
  static constexpr double kCycleSeconds = 0.25;  // one pulse at pace 1

  void Awake() override;
  void Update() override;
  void start();
  bool started() const { return started_; }

 private:
  bool started_ = false;
  double phase_ = 0;
};

}  // namespace game
