/*
 * Turns a level number and the text properties of a map object into a template slot name and a
 * score value. Enemies are looked up in EnemyTemplateData, while blocks and platforms use the
 * ranges and tables written out here. An empty slot name means nothing is created, and known =
 * false means no points are added, so the builder has to test both. allSlots() gathers the slot
 * names from these sources into one list without duplicates.
 */
#include "game/level/LevelSlots.h"

#include <set>

#include "game/templates/EnemyTemplateData.h"

namespace game::LevelSlots {

int worldBand(int level) {
  if (level >= 1 && level <= 20) return 1;
  if (level >= 21 && level <= 40) return 2;
  if (level >= 41 && level <= 60) return 3;
  if (level >= 61 && level <= 80) return 4;
  return 0;
}

// A row names its slot in one of three ways, tried in this order: one slot for any level, one per
// boss number, or one per world. A boss number the row does not list leaves the slot empty, yet
// the kind stays known and keeps its points.
EnemySlot enemy(const std::string& kind, const std::string& bossNumber, int level) {
  const auto& rows = EnemyTemplateData::shipped().mapKinds;
  auto it = rows.find(kind);
  if (it == rows.end()) return {};
  const EnemyTemplateData::MapKind& row = it->second;
  EnemySlot s{true, row.points, ""};
  if (!row.any.empty()) {
    s.slot = row.any;
  } else if (!row.byNumber.empty()) {
    if (auto b = row.byNumber.find(bossNumber); b != row.byNumber.end()) s.slot = b->second;
  } else if (int w = worldBand(level); w > 0) {
    // Bands count from 1 and the array from 0: level 45 is in band 3 and reads worlds[2]. Band 0
    // never gets here, so the index cannot become negative.
    s.slot = row.worlds[static_cast<size_t>(w - 1)];
  }
  return s;
}

std::string bonusBlockSlot(int level) {
  // World 2's ice look, except on its two castle levels.
  const bool ice = (level >= 21 && level <= 29) || (level >= 31 && level <= 39);
  return ice ? "bonusBlockPrefabIce" : "bonusBlockPrefab";
}

std::string destroyBlockSlot(int level) {
  if ((level >= 1 && level <= 20) || (level >= 61 && level <= 80)) return "destroyBlockPrefab_Map1";
  // Levels 30 and 40 are left out of the world 2 ranges on the next line and take the block
  // without a map suffix. Levels 10 and 20 have no such exception and stay with Map1.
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
  // One row is one bonus with its spelling for each block kind. The coin is the row where the
  // kinds differ: a bonus block says "coin_ice" where the others say "coin", and a brick scores
  // 500 where the others score 50.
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
    // The block kind selects the column to compare, so "coin" in a bonus block matches no row and
    // comes back with known = false.
    const char* name = kind == BlockKind::Bonus ? r.bonus : kind == BlockKind::Hidden ? r.hidden : r.brick;
    if (value == name) return {true, r.type, kind == BlockKind::Brick ? r.brickPoints : r.points};
  }
  return {};
}

const std::vector<PlatformLayer>& platformLayers() {
  // LayerNames::objectLayers() and allSlots() read this table as well, so a new row extends the
  // known layers and the slot list along with the build.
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

namespace {
// Slots of the enemy table's rows and of the template files, each once, in name order.
std::vector<std::string> enemySlots() {
  std::set<std::string> names;
  const EnemyTemplateData& d = EnemyTemplateData::shipped();
  for (const auto& [slot, e] : d.slots) names.insert(slot);
  // The rows are read besides the template files' own slots, so a slot that only a row mentions is
  // listed too. Empty world entries stand for worlds without this enemy and are skipped.
  for (const auto& [kind, row] : d.mapKinds) {
    if (!row.any.empty()) names.insert(row.any);
    for (const std::string& w : row.worlds)
      if (!w.empty()) names.insert(w);
    for (const auto& [n, slot] : row.byNumber) names.insert(slot);
  }
  return {names.begin(), names.end()};
}
}  // namespace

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
    // The range matches the skins 1 to 7 that MapLoader::chosenSkin() accepts; a skin added there
    // needs its slot here.
    for (int k = 1; k <= 7; ++k) s.push_back("playerPrefabbuy" + std::to_string(k));
    for (const auto& p : platformLayers()) s.push_back(p.slot);
    for (const std::string& slot : enemySlots()) s.push_back(slot);
    // Enemy slots can repeat a name already listed above. The first occurrence is kept, which
    // preserves the order, and the slow search runs just once because the list is static.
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
