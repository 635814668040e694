#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace game {

class EnemyControllerBase;
class EnemyKindFields;

// Drops from above until it hangs just over the player, waits half a second, then sweeps far to
// the left and is gone.
class EnemyGhost : public eng::Behaviour {
 public:
  float startWhenDistance = 400;
  bool started = false;
  EnemyControllerBase* baseScript = nullptr;
  bool startedAttack = false;

  // The drop, per frame; where it stops above the player's feet; the sweep.
  static constexpr float kDropPerFrame = 0.32f;
  static constexpr float kHoverAbovePlayer = 1.5f;
  static constexpr double kWaitBeforeSweep = 0.5;
  static constexpr float kSweepDistance = 62;
  static constexpr double kSweepTime = 4.0;

  // The values a template file may set.
  void readFields(EnemyKindFields& f);
  void Awake() override;
  void Update() override;

 private:
  eng::Routine Attack();
};

}  // namespace game
