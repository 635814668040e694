#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// A scripted play stopped at a frame of the way; the dump of that frame. `map` is empty for level 1's
// own map, else a test map of tests/data/level/bonus.
nlohmann::json playTo(int frames, const std::string& name, const std::string& script = "level1_bonus.txt",
                      const std::string& map = "") {
  const std::string dir = ::testing::TempDir() + "/bonus_run_" + std::to_string(getpid()) + "_" + name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string data = std::string(HOPLANDS_TEST_DATA) + "/level/";
  const std::string mapArg = map.empty() ? "" : " --map " + data + "bonus/" + map;
  const GameRun run =
      runGame("--headless --data-dir " + dir + " --level 1" + mapArg + " --frames " + std::to_string(frames) +
                  " --script " + data + script + " --dump-state " + dir + "/d.json",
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

// The water test map: down the pipe into a water room, swim across it at open-water speed, land on
// the far pipe and squat, and walk on at land speed beyond the course's pipe.
TEST(BonusRun, TheWaterRoomIsSwumAcrossAndLeftUpItsPipe) {
  const nlohmann::json swimming = playTo(400, "water_in", "bonus/water_run.txt", "water.tmx");
  ASSERT_TRUE(swimming.is_object());
  const nlohmann::json& p = swimming["player"];
  EXPECT_TRUE(p["isSwimming"].get<bool>());
  EXPECT_EQ(p["moveVelocity"], 8);
  EXPECT_EQ(p["feetContact"], 0);
  EXPECT_GT(p["x"].get<float>(), 40);
  EXPECT_NE(p["shownSprite"].get<std::string>().find("swim"), std::string::npos) << p["shownSprite"];
  EXPECT_EQ(p["background"][0], "bg_water_near");
  EXPECT_EQ(p["placeTrack"], "WaterMusic");

  const nlohmann::json back = playTo(740, "water_out", "bonus/water_run.txt", "water.tmx");
  ASSERT_TRUE(back.is_object());
  const nlohmann::json& q = back["player"];
  EXPECT_FALSE(q["isSwimming"].get<bool>());
  EXPECT_TRUE(q["exitedBonus"].get<bool>());
  EXPECT_EQ(q["moveVelocity"], 11);
  EXPECT_GT(q["x"].get<float>(), 17);
  EXPECT_LT(q["x"].get<float>(), 30);
  EXPECT_EQ(q["background"][0], "bg_w1_near");
}

// The clouds test map: bump the balloon block, step off a ledge onto the balloon, ride it up to the
// clouds, walk to their far end and drop back onto the course.
TEST(BonusRun, ABalloonRidesToTheCloudsAndTheirFarEndDropsThePlayerBack) {
  const nlohmann::json up = playTo(450, "clouds_in", "bonus/clouds_run.txt", "clouds.tmx");
  ASSERT_TRUE(up.is_object());
  EXPECT_GT(up["player"]["x"].get<float>(), 32);
  EXPECT_EQ(up["player"]["background"][0], "bg_clouds_near");
  EXPECT_EQ(up["player"]["placeTrack"], "CloudsMusic");
  EXPECT_EQ(up["hub"]["mapBoundsMax"], 70);

  const nlohmann::json back = playTo(700, "clouds_out", "bonus/clouds_run.txt", "clouds.tmx");
  ASSERT_TRUE(back.is_object());
  const nlohmann::json& q = back["player"];
  EXPECT_TRUE(q["exitedBonus"].get<bool>());
  EXPECT_NEAR(q["x"].get<float>(), 15.5f, 0.01f);  // dropped straight down from the landing point
  EXPECT_NEAR(q["y"].get<float>(), -5, 0.05f);
  EXPECT_EQ(q["background"][0], "bg_w1_near");
  EXPECT_EQ(q["placeTrack"], "MainMusic");
  EXPECT_EQ(back["hub"]["mapBoundsMax"], 30);
  EXPECT_GE(back["prefs"]["COINS"].get<int>(), 10);
}

}  // namespace
