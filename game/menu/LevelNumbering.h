#pragma once
#include <string>

#include "game/menu/StaticStrings.h"

namespace game {

// How levels, worlds and per-level saved keys are numbered. Levels run from 1 to
// StaticStrings::LevelsCount, twenty to a world; the helpers expect numbers in
// that range (level 0 and below has no world).
struct LevelNumbering {
  static constexpr int LevelsPerWorld = 20;

  // Level n belongs to world (n - 1) / 20 + 1: levels 1..20 are world 1, 21..40 world 2.
  static constexpr int worldOfLevel(int level) { return (level - 1) / LevelsPerWorld + 1; }
  static constexpr int firstLevelOfWorld(int world) { return LevelsPerWorld * (world - 1) + 1; }
  static constexpr int lastLevelOfWorld(int world) { return LevelsPerWorld * world; }
  static constexpr bool isCastleLevel(int level) { return level > 0 && level % 10 == 0; }
  // Worlds shown: the ceiling of LevelsCount / 20.
  static constexpr int worldCount() {
    return (StaticStrings::LevelsCount + LevelsPerWorld - 1) / LevelsPerWorld;
  }

  // Per-level key: the base name followed by the level in plain decimal, no
  // separator, never zero-filled ("STARS" and 5 give "STARS5").
  static std::string levelKey(const std::string& base, int level) { return base + std::to_string(level); }
};

}  // namespace game
