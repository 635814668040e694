#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// Level 1 played by script from its start to the goal flag, as a player would: the panel opens and
// the saved state holds the level's result.
TEST(FinishRun, ScriptedPlayOfLevelOneReachesTheFlagAndSavesTheResult) {
  const std::string dir = ::testing::TempDir() + "/finish_run_" + std::to_string(getpid());
  fs::remove_all(dir);
  fs::create_directories(dir);
  const GameRun run = runGame("--headless --data-dir " + dir + " --level 1 --frames 1700 --script " +
                                  std::string(HOPLANDS_TEST_DATA) + "/level/level1_finish.txt --dump-state " +
                                  dir + "/d.json --screenshot " + dir + "/panel.png",
                              "2>" + dir + "/log.txt >/dev/null");
  ASSERT_EQ(run.code, 0);
  std::ifstream in(dir + "/d.json");
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(j.is_object());
  const nlohmann::json& prefs = j["prefs"];
  ASSERT_TRUE(prefs.contains("POINTS1")) << prefs.dump(1);
  const int points = prefs["POINTS1"].get<int>();
  EXPECT_GE(points, 500);  // at least the flag's lowest bonus
  const int stars = prefs["STARS1"].get<int>();
  EXPECT_GE(stars, 1);
  EXPECT_LE(stars, 3);
  EXPECT_EQ(prefs["MAX_UNLOCKED_LVL"], 2);
  EXPECT_EQ(prefs["UNLOCKED_LEVELS2"], 1);
  EXPECT_EQ(prefs["GEMS"], 20 + 10);  // the world's 20 and the first place's 10
  EXPECT_EQ(prefs["PLAYER_STATE"].get<std::string>().substr(1), ";1");
  // The level-finish panel is open over the paused level; the HUD is gone.
  const nlohmann::json& panels = j["panels"];
  EXPECT_NE(std::find(panels.begin(), panels.end(), "LevelFinishGUI"), panels.end()) << panels;
  EXPECT_EQ(std::find(panels.begin(), panels.end(), "MainGUI"), panels.end()) << panels;
  EXPECT_TRUE(j["player"]["levelFinished"].get<bool>());
  EXPECT_EQ(j["hub"]["score"], points);
  EXPECT_TRUE(fs::exists(dir + "/panel.png"));
}

}  // namespace
