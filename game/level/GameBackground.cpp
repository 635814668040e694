/*
 * Keeps the names of the two current background pictures: the level number picks them at start, a
 * bonus area swaps them, and the saved pair brings them back afterwards.
 */
#include "game/level/GameBackground.h"

#include "game/level/GameManager.h"

namespace game {

const std::vector<std::string>* GameBackground::pairForLevel(int level) const {
  // Multiples of ten are tested before the world bands, so level 20 takes the castle pair while
  // level 21 takes world2.
  if (level % 10 == 0) return &castle;
  if (level <= 20) return &world1;
  if (level <= 40) return &world2;
  if (level <= 60) return &world3;
  if (level <= 80) return &world4;
  return nullptr;
}

void GameBackground::use(const std::vector<std::string>& pair) {
  // A pair written short in the scene keeps what it does not name.
  if (pair.size() > 0) back1 = pair[0];
  if (pair.size() > 1) back2 = pair[1];
}

void GameBackground::Start() {
  if (const auto* pair = pairForLevel(GameManager::Instance().CurrentLevel)) use(*pair);
  normalBack1 = back1;
  normalBack2 = back2;
}

void GameBackground::setBonusBackground(BonusLevelType type) {
  // The outgoing names must be saved before use() overwrites them, because resetBackground()
  // restores exactly this pair.
  normalBack1 = back1;
  normalBack2 = back2;
  switch (type) {
    case BonusLevelType::Clouds:
      use(bonus2);
      break;
    case BonusLevelType::Water:
      use(bonus3);
      break;
    case BonusLevelType::Underground:
      use(bonus1);
      break;
  }
}

void GameBackground::resetBackground() {
  back1 = normalBack1;
  back2 = normalBack2;
}

void GameBackground::SetSprites(const std::vector<std::string>& list) { use(list); }

}  // namespace game
