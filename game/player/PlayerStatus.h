#pragma once

namespace game {

// What the rest of the level asks of the player character: is it dead, has it finished the level,
// and ending its star power. The player controller implements it; others find it on the hub's
// player entity.
class PlayerStatus {
 public:
  virtual ~PlayerStatus() = default;
  virtual bool GetDead() = 0;
  virtual bool isLevelFinished() = 0;
  virtual void DisableProtectedByStar() = 0;
};

}  // namespace game
