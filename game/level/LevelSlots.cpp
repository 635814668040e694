#include "game/level/LevelSlots.h"

#include <array>

namespace game::LevelSlots {

int worldBand(int level) {
  if (level >= 1 && level <= 20) return 1;
  if (level >= 21 && level <= 40) return 2;
  if (level >= 41 && level <= 60) return 3;
  if (level >= 61 && level <= 80) return 4;
  return 0;
}

namespace {

struct EnemyRow {
  const char* kind;
  int points;
  // Slot per world 1..4; a row with `any` set uses slots[0] at every level.
  std::array<const char*, 4> slots;
  bool any;
};

const EnemyRow kEnemies[] = {
    {"cactus",
     100,
     {"cactusPrefab_Map1", "cactusPrefab_Map1", "cactusPrefab_Map1", "cactusPrefab_Map4"},
     false},
    {"snowman", 100, {"cannonPrefab"}, true},
    {"worm",
     100,
     {"mushroomPrefab_Map2", "mushroomPrefab_Map2", "mushroomPrefab_Map2", "mushroomPrefab_Map4"},
     false},
    {"snail", 100, {"snailPrefab_Map1", "snailPrefab_Map2", "snailPrefab_Map1", "snailPrefab_Map1"}, false},
    {"turtle",
     100,
     {"turtlePrefab_Map1", "turtlePrefab_Map2", "turtlePrefab_Map2", "turtlePrefab_Map4"},
     false},
    {"frog", 100, {"frogPrefab_Map1", "frogPrefab_Map2", "frogPrefab_Map1", "frogPrefab_Map1"}, false},
    {"hedgehog",
     100,
     {"hedgehogPrefab", "hedgehogPrefab", "hedgehogPrefab_Map3", "hedgehogPrefab_Map4"},
     false},
    {"spider",
     100,
     {"spiderPrefab_Map1", "spiderPrefab_Map2", "spiderPrefab_Map3", "spiderPrefab_Map4"},
     false},
    {"bird", 100, {"birdPrefab", "birdPrefab_Map2", "birdPrefab_Map3", "birdPrefab_Map4"}, false},
    {"vbird",
     100,
     {"verticalBirdPrefab", "verticalBirdPrefab_Map2", "verticalBirdPrefab_Map3", "verticalBirdPrefab"},
     false},
    {"bee", 100, {"beePrefab"}, true},
    {"chain", 0, {"chainPrefab"}, true},
    {"chain2", 0, {"chainLongPrefab"}, true},
    {"fireball", 0, {"fireballPrefab"}, true},
    {"saw", 0, {"sawPrefab"}, true},
    {"ffish",
     100,
     {"flyingFishPrefab", "flyingFishPrefab_Map2", "flyingFishPrefab_Map3", "flyingFishPrefab_Map3"},
     false},
    {"fblock", 0, {"fallingBlockPrefab"}, true},
    {"sea_bomb", 100, {"seaBombPrefab"}, true},
    {"sea_fish",
     100,
     {"seaFishPrefab_Map1", "seaFishPrefab_Map2", "seaFishPrefab_Map1", "seaFishPrefab_Map2"},
     false},
    {"octopus", 100, {"octopusPrefab"}, true},
    {"crab", 100, {"crabPrefab"}, true},
};

const char* const kBosses[] = {"boss1Prefab", "boss1Prefab_Map1", "boss3Prefab", "boss2Prefab_Map2",
                               "boss5Prefab", "boss3Prefab_Map3", "boss7Prefab", "boss4Prefab_Map4"};

}  // namespace

EnemySlot enemy(const std::string& kind, const std::string& bossNumber, int level) {
  if (kind == "skeleton") {
    EnemySlot s{true, 7000, ""};
    for (int i = 1; i <= 8; ++i)
      if (bossNumber == std::to_string(i)) s.slot = kBosses[i - 1];
    return s;
  }
  for (const EnemyRow& row : kEnemies) {
    if (kind != row.kind) continue;
    EnemySlot s{true, row.points, ""};
    if (row.any) {
      s.slot = row.slots[0];
    } else if (int w = worldBand(level); w > 0) {
      s.slot = row.slots[static_cast<size_t>(w - 1)];
    }
    return s;
  }
  return {};
}

std::string bonusBlockSlot(int level) {
  // World 2's ice look, except on its two castle levels.
  const bool ice = (level >= 21 && level <= 29) || (level >= 31 && level <= 39);
  return ice ? "bonusBlockPrefabIce" : "bonusBlockPrefab";
}

std::string destroyBlockSlot(int level) {
  if ((level >= 1 && level <= 20) || (level >= 61 && level <= 80)) return "destroyBlockPrefab_Map1";
  if (level == 30 || level == 40) return "destroyBlockPrefab";
  if ((level >= 21 && level <= 29) || (level >= 31 && level <= 39)) return "destroyBlockPrefab_Map2";
  if (level >= 41 && level <= 60) return "destroyBlockPrefab_Map3";
  return "";
}

std::string standBlockSlot(int level) {
  const int w = worldBand(level);
  return w == 0 ? "" : "standBlockPrefab_Map" + std::to_string(w);
}

BlockValue blockValue(BlockKind kind, const std::string& value) {
  struct Row {
    const char* bonus;
    const char* hidden;
    const char* brick;
    BonusType type;
    int points;
    int brickPoints;
  };
  static const Row rows[] = {
      {"coin_ice", "coin", "coin", BonusType::Coin, 50, 500},
      {"star", "star", "star", BonusType::Star, 250, 250},
      {"diamond", "diamond", "diamond", BonusType::Diamond, 350, 350},
      {"mush", "mush", "mush", BonusType::Mushroom, 100, 100},
      {"baloon", "baloon", "baloon", BonusType::Baloon, 0, 0},
  };
  for (const Row& r : rows) {
    const char* name = kind == BlockKind::Bonus ? r.bonus : kind == BlockKind::Hidden ? r.hidden : r.brick;
    if (value == name) return {true, r.type, kind == BlockKind::Brick ? r.brickPoints : r.points};
  }
  return {};
}

const std::vector<PlatformLayer>& platformLayers() {
  static const std::vector<PlatformLayer> layers = {
      {"platform_motor_big", "quadPlatofrmPrefab"},
      {"platform_motor", "jointPlatofrmPrefab"},
      {"platform_zigzag", "zigZagPlatofrmPrefab"},
      {"platform_gravity", "gravityPlatofrmPrefab"},
      {"platform_vertical", "verticalPlatofrmPrefab"},
      {"platform_vertical_multiple", "verticalMultiplePlatofrmPrefab"},
      {"platform_horizontal", "horizontalPlatofrmPrefab"},
  };
  return layers;
}

int bossNumber(const std::string& slot) {
  for (int i = 0; i < 8; ++i)
    if (slot == kBosses[i]) return i + 1;
  return 0;
}

bool isEnemySlot(const std::string& slot) {
  for (const EnemyRow& row : kEnemies)
    for (const char* s : row.slots)
      if (s && slot == s) return true;
  for (const char* b : kBosses)
    if (slot == b) return true;
  return false;
}

const std::vector<std::string>& allSlots() {
  static const std::vector<std::string> slots = [] {
    std::vector<std::string> s = {"physicsPrefab",           "enemyObstaclePrefab",
                                  "bonusBlockPrefab",        "bonusBlockPrefabIce",
                                  "hiddenBlockPrefab",       "destroyBlockPrefab",
                                  "destroyBlockPrefab_Map1", "destroyBlockPrefab_Map2",
                                  "destroyBlockPrefab_Map3", "standBlockPrefab_Map1",
                                  "standBlockPrefab_Map2",   "standBlockPrefab_Map3",
                                  "standBlockPrefab_Map4",   "coinPrefab",
                                  "trampolinePrefab",        "trapPrefab",
                                  "checkpointPrefab",        "bonusEnterPrefab",
                                  "bonusExitPrefab",         "bonusCloudsExitPrefab",
                                  "levelFinishPrefab",       "playerPrefab"};
    for (int k = 1; k <= 7; ++k) s.push_back("playerPrefabbuy" + std::to_string(k));
    for (const auto& p : platformLayers()) s.push_back(p.slot);
    for (const EnemyRow& row : kEnemies)
      for (const char* slot : row.slots)
        if (slot) s.push_back(slot);
    for (const char* b : kBosses) s.push_back(b);
    std::vector<std::string> unique;
    for (auto& name : s) {
      bool seen = false;
      for (auto& u : unique) seen = seen || u == name;
      if (!seen) unique.push_back(name);
    }
    return unique;
  }();
  return slots;
}

}  // namespace game::LevelSlots
