#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/level/BonusTypes.h"

namespace game {

// Which two background pictures are current: the world's pair, the castle pair, or a bonus area's.
// Pictures are sprite names; element 0 (back1) is the near layer's, shown by the sprites with
// isForeground set, element 1 (back2) the far layer's.
class GameBackground : public eng::Behaviour {
 public:
  std::vector<std::string> world1, world2, world3, world4, castle, bonus1, bonus2, bonus3;
  std::string back1, back2;
  std::string normalBack1, normalBack2;

  void Start() override;
  void setBonusBackground(BonusLevelType type);
  void resetBackground();
  std::vector<std::string> GetSprites() const { return {back1, back2}; }
  void SetSprites(const std::vector<std::string>& list);

  // The pair of a level, or nullptr when the scene's pair stays (levels above 80).
  const std::vector<std::string>* pairForLevel(int level) const;

 private:
  void use(const std::vector<std::string>& pair);
};

}  // namespace game
