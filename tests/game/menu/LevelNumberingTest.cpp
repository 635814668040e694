/*
 * Pins down the arithmetic that sorts levels into worlds and castles, and the names under which a
 * level's progress is saved. The first tests call LevelNumbering alone; those on FreshSaveTest use
 * the same keys against a settings store in a temporary folder that is made before a test and
 * removed after it. The key names matter beyond one run, because progress saved under one name is
 * found again only under that same name.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/SettingsStore.h"
#include "game/menu/DataFolder.h"
#include "game/menu/LevelNumbering.h"
#include "game/menu/StaticStrings.h"

namespace fs = std::filesystem;
using game::LevelNumbering;
using game::StaticStrings;

namespace {

// The number follows the base directly, without padding or a separator: level 5 gives STARS5 and
// level 50 gives STARS50.
TEST(LevelNumbering, PerLevelKeysAppendPlainDecimal) {
  struct Case {
    const std::string& base;
    int level;
    const char* key;
  };
  const Case cases[] = {
      {StaticStrings::PrefsStars, 5, "STARS5"},
      {StaticStrings::PrefsStars, 50, "STARS50"},
      {StaticStrings::PrefsStars, 12, "STARS12"},
      {StaticStrings::PrefsUnlockedLevels, 21, "UNLOCKED_LEVELS21"},
      {StaticStrings::PrefsPoints, 1, "POINTS1"},
      {StaticStrings::PrefsPoints, 80, "POINTS80"},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelNumbering::levelKey(c.base, c.level), c.key);
}

// The table holds both ends of each world, where an error of one would show: 20 is still world 1
// and 21 is already world 2.
TEST(LevelNumbering, WorldsHoldTwentyLevelsEach) {
  struct Case {
    int level;
    int world;
  };
  const Case cases[] = {{1, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}, {60, 3}, {61, 4}, {80, 4}};
  for (const Case& c : cases)
    EXPECT_EQ(LevelNumbering::worldOfLevel(c.level), c.world) << "level " << c.level;

  EXPECT_EQ(LevelNumbering::firstLevelOfWorld(1), 1);
  EXPECT_EQ(LevelNumbering::firstLevelOfWorld(2), 21);
  EXPECT_EQ(LevelNumbering::firstLevelOfWorld(3), 41);
  EXPECT_EQ(LevelNumbering::firstLevelOfWorld(4), 61);
  EXPECT_EQ(LevelNumbering::worldCount(), 4);

  // Every level lies inside the range of its own world.
  for (int level = 1; level <= StaticStrings::LevelsCount; ++level) {
    // Goes from level to world and back to the world's range, so the three functions cannot
    // disagree with each other. Level 40 gives world 2, whose range of 21 to 40 includes it.
    const int w = LevelNumbering::worldOfLevel(level);
    EXPECT_LE(LevelNumbering::firstLevelOfWorld(w), level);
    EXPECT_GE(LevelNumbering::lastLevelOfWorld(w), level);
  }
}

TEST(LevelNumbering, EveryTenthLevelIsACastle) {
  int castles = 0;
  for (int level = 1; level <= StaticStrings::LevelsCount; ++level)
    castles += LevelNumbering::isCastleLevel(level);
  // The eight are 10, 20 and so on up to 80.
  EXPECT_EQ(castles, 8);
  for (int level : {10, 20, 50, 80}) EXPECT_TRUE(LevelNumbering::isCastleLevel(level)) << level;
  // Zero is a multiple of ten but no level, so it must not count as a castle.
  for (int level : {0, 1, 9, 11, 21, 79}) EXPECT_FALSE(LevelNumbering::isCastleLevel(level)) << level;
}

class FreshSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "hoplands-save-XXXXXX").string();
    // mkdtemp writes the real name over the X's in the buffer it is given, so the string must be
    // writable and is copied to dir_ only afterwards. If it fails, the fatal assertion keeps the
    // test body from running without a folder.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // With an error code remove_all reports a failure there and does not throw out of the
    // teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string dir_;
};

TEST_F(FreshSaveTest, NewPlayerStartsWithNothing) {
  // A missing key reads as 0 or as empty text, so a new player needs no defaults written first.
  eng::SettingsStore store(dir_);
  EXPECT_EQ(store.getInt(StaticStrings::PrefsCoins), 0);
  EXPECT_EQ(store.getInt(StaticStrings::PrefsGems), 0);
  EXPECT_EQ(store.getInt(StaticStrings::PrefsPlayerSoundEnabled), 0) << "absent means sound on";
  EXPECT_EQ(store.getString(StaticStrings::PrefsPlayerState), "");
  for (int level = 1; level <= StaticStrings::LevelsCount; ++level) {
    EXPECT_EQ(store.getInt(LevelNumbering::levelKey(StaticStrings::PrefsStars, level)), 0);
    EXPECT_EQ(store.getInt(LevelNumbering::levelKey(StaticStrings::PrefsUnlockedLevels, level)), 0);
  }
}

TEST_F(FreshSaveTest, PerLevelKeysOfDifferentLevelsNeverCollide) {
  // Levels 5 and 50, 1 and 10: a zero-filled or separator-less mix-up would alias these.
  eng::SettingsStore store(dir_);
  store.setInt(LevelNumbering::levelKey(StaticStrings::PrefsStars, 5), 3);
  store.setInt(LevelNumbering::levelKey(StaticStrings::PrefsStars, 10), 1);
  EXPECT_EQ(store.getInt(LevelNumbering::levelKey(StaticStrings::PrefsStars, 50)), 0);
  EXPECT_EQ(store.getInt(LevelNumbering::levelKey(StaticStrings::PrefsStars, 1)), 0);
  // Reads back through the literal names, which also ties the stored keys to their exact spelling.
  EXPECT_EQ(store.getInt("STARS5"), 3);
  EXPECT_EQ(store.getInt("STARS10"), 1);
  EXPECT_FALSE(store.hasKey("STARS05"));
}

TEST_F(FreshSaveTest, DefaultDataFolderIsNamedAfterTheGame) {
  const char* old = getenv("XDG_DATA_HOME");
  // Copied at once, because the pointer from getenv may stop being valid when the variable is
  // changed.
  const std::string saved = old != nullptr ? old : "";
  setenv("XDG_DATA_HOME", dir_.c_str(), 1);
  const std::string folder = game::defaultDataFolder();
  // The environment is restored before the result is checked, so a failed check cannot affect
  // later tests. A variable that was absent is removed again and not left as an empty one.
  if (old != nullptr)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(folder, dir_ + "/hoplands/hoplands/");
}

}  // namespace
