#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// Level 1 played by script down its pipe into the underground area and back up the course's pipe
// beyond, stopped at a frame of the way; the dump of that frame.
nlohmann::json playTo(int frames, const std::string& name) {
  const std::string dir = ::testing::TempDir() + "/bonus_run_" + std::to_string(getpid()) + "_" + name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  const GameRun run = runGame("--headless --data-dir " + dir + " --level 1 --frames " +
                                  std::to_string(frames) + " --script " + std::string(HOPLANDS_TEST_DATA) +
                                  "/level/level1_bonus.txt --dump-state " + dir + "/d.json",
                              "2>" + dir + "/log.txt >/dev/null");
  EXPECT_EQ(run.code, 0);
  std::ifstream in(dir + "/d.json");
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(BonusRun, LevelOnesPipeLeadsIntoTheUndergroundAreaAndBackOntoTheCourse) {
  // Sinking into the pipe: behind it, protected, nothing else moves the player.
  const nlohmann::json sinking = playTo(500, "sinking");
  ASSERT_TRUE(sinking.is_object());
  EXPECT_TRUE(sinking["player"]["isEnteringBonus"].get<bool>());
  EXPECT_NEAR(sinking["player"]["x"].get<float>(), 50, 0.01f);
  EXPECT_LT(sinking["player"]["y"].get<float>(), -1.5f);

  // In the area, on its ledge, with the area's pictures and track.
  const nlohmann::json inside = playTo(760, "inside");
  ASSERT_TRUE(inside.is_object());
  const nlohmann::json& p = inside["player"];
  EXPECT_GT(p["x"].get<float>(), 225);
  EXPECT_FALSE(p["isEnteringBonus"].get<bool>());
  EXPECT_FALSE(p["isSwimming"].get<bool>());
  EXPECT_EQ(p["background"][0], "bg_under_near");
  EXPECT_EQ(p["placeTrack"], "UndergroundMusic");
  EXPECT_GE(inside["hub"]["mapBoundsMin"].get<float>(), 222);
  EXPECT_EQ(inside["hub"]["mapBoundsMax"], 254);

  // Back on the course beyond the course's pipe, walking on with the coins of the area kept.
  const nlohmann::json back = playTo(1130, "back");
  ASSERT_TRUE(back.is_object());
  const nlohmann::json& q = back["player"];
  EXPECT_TRUE(q["exitedBonus"].get<bool>());
  EXPECT_FALSE(q["isEnteringBonus"].get<bool>());
  EXPECT_FALSE(q["isDead"].get<bool>());
  EXPECT_GT(q["x"].get<float>(), 110);
  EXPECT_LT(q["x"].get<float>(), 220);
  EXPECT_EQ(q["background"][0], "bg_w1_near");
  EXPECT_EQ(q["placeTrack"], "MainMusic");
  EXPECT_EQ(back["hub"]["mapBoundsMax"], 220);
  // The left limit restarted and was ratcheted to half a view behind the player again.
  EXPECT_GT(back["hub"]["mapBoundsMin"].get<float>(), 95);
  EXPECT_GE(back["prefs"]["COINS"].get<int>(), 20);
}

}  // namespace
