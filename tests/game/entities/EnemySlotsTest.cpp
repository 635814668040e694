// Every enemy and boss slot the builder can fill at any level is built from its template file, and
// none falls back to a stand-in except the kinds still listed here.
#include <algorithm>
#include <set>
#include <string>

#include "game/level/LevelSlots.h"
#include "game/templates/EnemyTemplateData.h"
#include "tests/game/entities/EntityFixture.h"

namespace {

using game::EnemyTemplateData;

// Kinds (template file names) whose behaviour is not written yet. Shrink it as they are written.
const std::set<std::string> kStillStandIns = {};

class EnemySlots : public EntityFixture {};

TEST_F(EnemySlots, EveryKindOfEveryMapRowAndLevelIsBuiltFromItsFile) {
  const EnemyTemplateData& d = EnemyTemplateData::shipped();
  ASSERT_EQ(EnemyTemplateData::shippedError(), "");
  start();
  std::set<std::string> slots;
  for (const auto& [kind, row] : d.mapKinds)
    for (int level = 1; level <= 80; ++level)
      for (const char* number : {"", "1", "2", "3", "4", "5", "6", "7", "8"}) {
        const game::LevelSlots::EnemySlot s = game::LevelSlots::enemy(kind, number, level);
        EXPECT_TRUE(s.known) << kind;
        if (!s.slot.empty()) slots.insert(s.slot);
      }
  // Bullets and spawned kinds are slots too.
  for (const auto& [slot, e] : d.slots) slots.insert(slot);
  std::set<std::string> standIns;
  for (const std::string& slot : slots) {
    ASSERT_EQ(d.slots.count(slot), 1u) << slot;
    const EnemyTemplateData::Enemy& e = d.slots.at(slot);
    eng::Entity* built = scene().instantiate(slot, {0, 0, 0});
    ASSERT_NE(built, nullptr) << slot;
    EXPECT_EQ(built->tag, "Enemy") << slot;
    EXPECT_NE(built->getComponent<game::EnemyControllerBase>(), nullptr) << slot;
    if (!e.standIn.empty()) {
      standIns.insert(e.kind);
      EXPECT_TRUE(kStillStandIns.count(e.kind))
          << slot << " of " << e.file << " is a stand-in: " << e.standIn;
    }
  }
  for (const std::string& kind : kStillStandIns)
    EXPECT_TRUE(standIns.count(kind)) << kind << " is written now: take it off the list";
}

// The world variants are the builder's: a slot per world, the same slot for an "any" kind.
TEST(EnemyRows, TheTableOfTheFilesHasEveryMapKindWithItsPoints) {
  const auto& rows = EnemyTemplateData::shipped().mapKinds;
  const std::pair<const char*, int> expected[] = {
      {"cactus", 100}, {"snowman", 100},  {"worm", 100},     {"snail", 100},    {"turtle", 100},
      {"frog", 100},   {"hedgehog", 100}, {"spider", 100},   {"bird", 100},     {"vbird", 100},
      {"bee", 100},    {"chain", 0},      {"chain2", 0},     {"fireball", 0},   {"saw", 0},
      {"ffish", 100},  {"fblock", 0},     {"sea_bomb", 100}, {"sea_fish", 100}, {"octopus", 100},
      {"crab", 100},   {"skeleton", 7000}};
  EXPECT_EQ(rows.size(), std::size(expected));
  for (const auto& [kind, points] : expected) {
    ASSERT_EQ(rows.count(kind), 1u) << kind;
    EXPECT_EQ(rows.at(kind).points, points) << kind;
  }
}

}  // namespace
