/*
 * Computes a finished level's rewards from fixed tables and thresholds, and reads saved numbers
 * that may hold text. Only the reader touches storage.
 */
#include "game/player/LevelScore.h"

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/menu/StaticStrings.h"

namespace game::LevelScore {

// The limits are exclusive: a height of exactly 7 earns 1500.
int FlagBonus(float h) {
  if (h > 8.5f) return 2500;
  if (h > 7) return 2000;
  if (h > 5.5f) return 1500;
  if (h > 4) return 1000;
  return 500;
}

int Stars(int score, int maxScore) {
  const double s = score;
  // Widening before multiplying avoids integer overflow and keeps fractions. With a reference of
  // 1000, 599 gives one star, 600 two and 750 three.
  if (s < static_cast<double>(maxScore) * 6 / 10) return 1;
  if (s < static_cast<double>(maxScore) * 7.5 / 10) return 2;
  return 3;
}

int WorldGemGift(int level) {
  if (level <= 20) return StaticStrings::gemgiftmap1;
  if (level <= 40) return StaticStrings::gemgiftmap2;
  if (level <= 60) return StaticStrings::gemgiftmap3;
  return StaticStrings::gemgiftmap4;
}

int PositionGemGift(int level) {
  const int place = level % 10;
  // Level 27 pays 70; places 9 and 10 pay nothing.
  return place >= 1 && place <= 8 ? place * 10 : 0;
}

std::string CountUpText(int counter) { return "Gem: \n " + std::to_string(counter); }

int ReadStoredNumber(eng::SettingsStore& prefs, const std::string& key) {
  if (prefs.kindOf(key) != eng::SettingsStore::ValueKind::String) return prefs.getInt(key);
  const std::string aside = key + ".unreadable";
  // An earlier saved copy is never overwritten by later reads.
  if (!prefs.hasKey(aside)) prefs.setString(aside, prefs.getString(key));
  eng::logLine(key + " holds '" + prefs.getString(key) + "', not a number: counted as 0, kept as " + aside);
  return 0;
}

}  // namespace game::LevelScore
