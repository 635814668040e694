#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/GameProcess.h"

namespace {

namespace fs = std::filesystem;

std::string freshDir(const std::string& name) {
  const std::string dir = ::testing::TempDir() + "/menu_run_" + name + "_" + std::to_string(getpid());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

nlohmann::json dumpOf(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// The menu is the front door; --level still goes straight into the level.
TEST(MenuRun, TheGameStartsInTheMenuUnlessALevelIsGiven) {
  struct Case {
    const char* args;
    const char* scene;
  } cases[] = {{"", "MenuScene"}, {"--level 1", "GameScene"}, {"--level 30", "GameScene"}};
  for (const Case& c : cases) {
    const std::string dir = freshDir("start");
    const GameRun run =
        runGame("--headless --frames 5 --data-dir " + dir + " " + c.args + " --dump-state " + dir + "/d.json",
                "2>/dev/null >/dev/null");
    ASSERT_EQ(run.code, 0) << c.args;
    const nlohmann::json j = dumpOf(dir + "/d.json");
    ASSERT_TRUE(j.is_object()) << c.args;
    EXPECT_EQ(j["scene"], c.scene) << c.args;
  }
}

// The whole round a new player makes, by touch only: past the data-use dialog and the daily reward,
// into world 1, level 1 to the flag, home, and level 1's button shows the stars it just earned.
TEST(MenuRun, ALevelStartedFromTheMenuComesBackToItsWorldWithItsStars) {
  const std::string dir = freshDir("round");
  const GameRun run = runGame(
      "--headless --data-dir " + dir + " --frames 2090 --script " + std::string(HOPLANDS_TEST_DATA) +
          "/menu/menu_level1_round.txt --dump-state " + dir + "/d.json --screenshot " + dir + "/menu.png",
      "2>" + dir + "/log.txt >/dev/null");
  ASSERT_EQ(run.code, 0);
  const nlohmann::json j = dumpOf(dir + "/d.json");
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j["scene"], "MenuScene");
  const int stars = j["prefs"]["STARS1"].get<int>();
  ASSERT_GE(stars, 1);
  EXPECT_EQ(j["prefs"]["UNLOCKED_LEVELS2"], 1);
  EXPECT_EQ(j["prefs"]["Trial_Map"], 0);
  const nlohmann::json& buttons = j["levelButtons"];
  ASSERT_EQ(buttons.size(), 20u) << "world 1's level view is open";
  EXPECT_EQ(buttons[0]["level"], 1);
  EXPECT_EQ(buttons[0]["stars"], stars);
  EXPECT_EQ(buttons[1]["level"], 2);
  EXPECT_EQ(buttons[1]["locked"], false) << "the next level opened";
  EXPECT_EQ(buttons[1]["stars"], 0);
  EXPECT_EQ(buttons[2]["locked"], true);
  EXPECT_TRUE(fs::exists(dir + "/menu.png"));
  // The analytics file holds the level's start from its button.
  std::ifstream events(dir + "/analytics.jsonl");
  std::string all((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("\"event\":\"level_1\""), std::string::npos) << all;
}

}  // namespace
