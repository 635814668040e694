#pragma once
#include <string>
#include <vector>

#include "game/level/BonusTypes.h"

namespace game {

// The builder's vocabulary: which template slot a map object fills at a given level, and the points
// it adds to the level's reference score. Pure tables, so they can be checked level by level.
namespace LevelSlots {

// World 1..4 of a level, or 0 outside 1..80 (a kind that picks a variant by world then creates nothing).
int worldBand(int level);

struct EnemySlot {
  bool known = false;  // the kind is in the table (its points count even when no slot is used)
  int points = 0;
  std::string slot;  // empty: nothing is created at this level
};
// Layer "enemies": property "1" is the kind, property "2" the boss number for "skeleton". The rows
// come from the enemy template files (game/templates/enemies/), one file per kind.
EnemySlot enemy(const std::string& kind, const std::string& bossNumber, int level);

std::string bonusBlockSlot(int level);
std::string destroyBlockSlot(int level);  // empty outside the bands
std::string standBlockSlot(int level);    // empty outside 1..80

struct BlockValue {
  bool known = false;
  BonusType type = BonusType::Coin;
  int points = 0;
};
enum class BlockKind { Bonus, Hidden, Brick };
BlockValue blockValue(BlockKind kind, const std::string& value);

struct PlatformLayer {
  const char* layer;
  const char* slot;
};
// The platform layers in the order they are built.
const std::vector<PlatformLayer>& platformLayers();

// Every slot name a level scene registers a template for.
const std::vector<std::string>& allSlots();

}  // namespace LevelSlots
}  // namespace game
