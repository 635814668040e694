/*
 * Checks the tables that turn a map's words and the level number into prefab slot names and
 * points. World bands are tested at their edges, where an error of one level would show. The
 * lookups are plain calls without a scene, and they separate an unknown word from a known one that
 * has nothing to create. The last test checks the full list of slot names for duplicates and for
 * some names it must hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/level/LevelSlots.h"

namespace game {
namespace {

// One row of the enemy table. The boss text matters for "skeleton" rows and is empty for the other
// kinds.
struct EnemyCase {
  const char* kind;
  const char* boss;
  int level;
  int points;
  const char* slot;  // "" = nothing is created
};

class EnemyTable : public ::testing::TestWithParam<EnemyCase> {};

// GoogleTest needs unique names made of letters, digits and underscores. Kind, boss and level
// together give that, as in snail_level20 or skeleton1_level10.
std::string caseName(const ::testing::TestParamInfo<EnemyCase>& info) {
  return std::string(info.param.kind) + info.param.boss + "_level" + std::to_string(info.param.level);
}

// The kind counts as known even when the slot is empty, because an enemy with no prefab for this
// level still adds its points.
TEST_P(EnemyTable, PicksTheSlotOfTheWorldAndAlwaysCountsThePoints) {
  const EnemyCase c = GetParam();
  const LevelSlots::EnemySlot s = LevelSlots::enemy(c.kind, c.boss, c.level);
  EXPECT_TRUE(s.known);
  EXPECT_EQ(s.points, c.points);
  EXPECT_EQ(s.slot, c.slot);
}

// The pairs 20 and 21, 40 and 41, and 60 and 61 sit on either side of a band's edge. A later world
// may reuse an earlier prefab: the snail is back to its Map1 form at level 41.
INSTANTIATE_TEST_SUITE_P(
    WorldBands, EnemyTable,
    ::testing::Values(
        EnemyCase{"snail", "", 20, 100, "snailPrefab_Map1"},
        EnemyCase{"snail", "", 21, 100, "snailPrefab_Map2"},
        EnemyCase{"snail", "", 40, 100, "snailPrefab_Map2"},
        EnemyCase{"snail", "", 41, 100, "snailPrefab_Map1"},
        EnemyCase{"cactus", "", 60, 100, "cactusPrefab_Map1"},
        EnemyCase{"cactus", "", 61, 100, "cactusPrefab_Map4"},
        EnemyCase{"hedgehog", "", 41, 100, "hedgehogPrefab_Map3"},
        EnemyCase{"vbird", "", 65, 100, "verticalBirdPrefab"},
        EnemyCase{"ffish", "", 80, 100, "flyingFishPrefab_Map3"},
        // Outside 1..80 a world kind creates nothing but still scores; an "any" kind is created.
        EnemyCase{"snail", "", 85, 100, ""}, EnemyCase{"snail", "", 0, 100, ""},
        EnemyCase{"bee", "", 85, 100, "beePrefab"}, EnemyCase{"chain", "", 3, 0, "chainPrefab"},
        EnemyCase{"snowman", "", 50, 100, "cannonPrefab"}),
    caseName);

// The boss is matched as text, so "01" does not stand for "1". A number outside 1 to 8, or none,
// creates nothing but still gives 7000 points.
INSTANTIATE_TEST_SUITE_P(Bosses, EnemyTable,
                         ::testing::Values(EnemyCase{"skeleton", "1", 10, 7000, "boss1Prefab"},
                                           EnemyCase{"skeleton", "2", 20, 7000, "boss1Prefab_Map1"},
                                           EnemyCase{"skeleton", "3", 30, 7000, "boss3Prefab"},
                                           EnemyCase{"skeleton", "4", 40, 7000, "boss2Prefab_Map2"},
                                           EnemyCase{"skeleton", "5", 50, 7000, "boss5Prefab"},
                                           EnemyCase{"skeleton", "6", 60, 7000, "boss3Prefab_Map3"},
                                           EnemyCase{"skeleton", "7", 70, 7000, "boss7Prefab"},
                                           EnemyCase{"skeleton", "8", 80, 7000, "boss4Prefab_Map4"},
                                           EnemyCase{"skeleton", "9", 80, 7000, ""},
                                           EnemyCase{"skeleton", "", 80, 7000, ""},
                                           EnemyCase{"skeleton", "01", 10, 7000, ""}),
                         caseName);

// Case and trailing spaces count, so "Snail" and "snail " match nothing. Unlike a known kind
// without a slot, these give no points.
TEST(EnemyTable, UnknownKindsAreSkippedAndComparedExactly) {
  for (const char* kind : {"", "Snail", "snail ", "ghost"}) {
    const LevelSlots::EnemySlot s = LevelSlots::enemy(kind, "", 1);
    EXPECT_FALSE(s.known) << '"' << kind << '"';
    EXPECT_EQ(s.points, 0);
    EXPECT_EQ(s.slot, "");
  }
}

// World two runs from 21 to 40, but its castle levels 30 and 40 use the plain bonus block and
// brick while the stand block stays with the band. At 85, past the last world, only the bonus
// block still has a name.
TEST(BlockSlots, FollowTheWorldBandsAndTheCastleLevelsOfWorldTwo) {
  struct Case {
    int level;
    const char* bonus;
    const char* brick;
    const char* stand;
  };
  const Case cases[] = {
      {1, "bonusBlockPrefab", "destroyBlockPrefab_Map1", "standBlockPrefab_Map1"},
      {20, "bonusBlockPrefab", "destroyBlockPrefab_Map1", "standBlockPrefab_Map1"},
      {21, "bonusBlockPrefabIce", "destroyBlockPrefab_Map2", "standBlockPrefab_Map2"},
      {29, "bonusBlockPrefabIce", "destroyBlockPrefab_Map2", "standBlockPrefab_Map2"},
      {30, "bonusBlockPrefab", "destroyBlockPrefab", "standBlockPrefab_Map2"},
      {31, "bonusBlockPrefabIce", "destroyBlockPrefab_Map2", "standBlockPrefab_Map2"},
      {40, "bonusBlockPrefab", "destroyBlockPrefab", "standBlockPrefab_Map2"},
      {41, "bonusBlockPrefab", "destroyBlockPrefab_Map3", "standBlockPrefab_Map3"},
      {60, "bonusBlockPrefab", "destroyBlockPrefab_Map3", "standBlockPrefab_Map3"},
      {61, "bonusBlockPrefab", "destroyBlockPrefab_Map1", "standBlockPrefab_Map4"},
      {65, "bonusBlockPrefab", "destroyBlockPrefab_Map1", "standBlockPrefab_Map4"},
      {85, "bonusBlockPrefab", "", ""},
  };
  for (const Case& c : cases) {
    // The trace adds the level to any failure, since the three checks below do not print it.
    SCOPED_TRACE("level " + std::to_string(c.level));
    EXPECT_EQ(LevelSlots::bonusBlockSlot(c.level), c.bonus);
    EXPECT_EQ(LevelSlots::destroyBlockSlot(c.level), c.brick);
    EXPECT_EQ(LevelSlots::standBlockSlot(c.level), c.stand);
  }
}

// The same word can differ by column: a coin is worth 50 in a hidden block and 500 in a brick, and
// the bonus column knows it only as "coin_ice". Words are matched as the maps spell them, so
// "baloon" is known and "balloon" is not.
TEST(BlockTable, ValuesByColumnWithTheCoinBrickWorthMore) {
  using LevelSlots::BlockKind;
  struct Case {
    BlockKind kind;
    const char* value;
    bool known;
    BonusType type;
    int points;
  };
  const Case cases[] = {
      {BlockKind::Bonus, "coin_ice", true, BonusType::Coin, 50},
      {BlockKind::Bonus, "coin", false, BonusType::Coin, 0},  // the bonus column says coin_ice
      {BlockKind::Hidden, "coin", true, BonusType::Coin, 50},
      {BlockKind::Brick, "coin", true, BonusType::Coin, 500},
      {BlockKind::Bonus, "star", true, BonusType::Star, 250},
      {BlockKind::Brick, "diamond", true, BonusType::Diamond, 350},
      {BlockKind::Hidden, "mush", true, BonusType::Mushroom, 100},
      {BlockKind::Brick, "baloon", true, BonusType::Baloon, 0},
      {BlockKind::Brick, "balloon", false, BonusType::Coin, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const LevelSlots::BlockValue v = LevelSlots::blockValue(c.kind, c.value);
    EXPECT_EQ(v.known, c.known);
    EXPECT_EQ(v.points, c.points);
    // For an unknown value the type in the table is only a filler, so it is not compared.
    if (c.known) {
      EXPECT_EQ(v.type, c.type);
    }
  }
}

// Each name is compared only with those after it, so every pair is tested once and no name meets
// itself.
TEST(Slots, EveryNameIsListedOnce) {
  const auto& all = LevelSlots::allSlots();
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i], all[j]);
  // These names are looked up letter for letter, including the unusual spelling of
  // "horizontalPlatofrmPrefab".
  for (const char* must : {"physicsPrefab", "playerPrefabbuy7", "boss4Prefab_Map4",
                           "horizontalPlatofrmPrefab", "cannonPrefab", "seaFishPrefab_Map2"})
    EXPECT_NE(std::find(all.begin(), all.end(), must), all.end()) << must;
}

}  // namespace
}  // namespace game
