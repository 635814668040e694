/*
 * Answers whether a world is bought and whether it opens by reading the saved keys afresh at each
 * call, so nothing here is cached or written. The open test combines two sources, the
 * "levelunlock" number and the world's own purchase key. Numbers out of range are replaced by a
 * usable value and logged.
 */
#include "game/menu/WorldLocks.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/menu/LevelNumbering.h"
#include "game/menu/StaticStrings.h"

namespace game {

int WorldLocks::firstLevel(int world) { return LevelNumbering::firstLevelOfWorld(world); }

int WorldLocks::price(int world) {
  switch (world) {
    case 2:
      return StaticStrings::GemsBuyMap2;
    case 3:
      return StaticStrings::GemsBuyMap3;
    case 4:
      return StaticStrings::GemsBuyMap4;
    default:
      return 0;
  }
}

// Zero and negative worlds also count as bought, so opens() checks the range before asking.
bool WorldLocks::bought(int world) {
  if (world <= 1) return true;
  return eng::SettingsStore::instance().getInt("buymap" + std::to_string(world)) == 1;
}

int WorldLocks::levelUnlock() {
  const int stored = eng::SettingsStore::instance().getInt("levelunlock");
  if (stored >= 0 && stored <= StaticStrings::LevelsCount) return stored;
  int fallback = 0;
  // Ascending order lets the highest bought world win: with 2 and 4 bought the result is 61.
  for (int w = 2; w <= LevelNumbering::worldCount(); ++w)
    if (bought(w)) fallback = firstLevel(w);
  eng::logLine("levelunlock " + std::to_string(stored) + " is no level: the worlds bought open (" +
               std::to_string(fallback) + ")");
  return fallback;
}

bool WorldLocks::opens(int world) {
  if (world == 1) return true;
  if (world < 1 || world > LevelNumbering::worldCount()) return false;
  // If world 3 is bought and "levelunlock" holds 21, 21 misses the threshold of 40 and the
  // purchase opens it.
  return levelUnlock() >= LevelNumbering::LevelsPerWorld * (world - 1) || bought(world);
}

int WorldLocks::worldOfStoredLevel(int level) {
  if (level >= 1 && level <= StaticStrings::LevelsCount) return LevelNumbering::worldOfLevel(level);
  eng::logLine("level " + std::to_string(level) + " is no level: the menu shows world 1");
  return 1;
}

}  // namespace game
