// Level 80 is the last castle: beating its crowned dragon must finish the game, not open a next world.
// The bot's recorded run of the bundled map plays the fight as a player would.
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

const fs::path kMaps = HOPLANDS_SOURCE_MAPS;

int recordedFrames(const fs::path& run) {
  std::ifstream in(run);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("# result: ", 0) == 0) {
      const nlohmann::json r = nlohmann::json::parse(line.substr(10), nullptr, false);
      if (r.is_object() && r.contains("frames")) return r["frames"].get<int>();
    }
  return -1;
}

TEST(LastLevel, BeatingTheCrownedDragonFinishesTheGame) {
  const fs::path run = kMaps / "runs" / "level80.txt";
  const int frames = recordedFrames(run);
  ASSERT_GT(frames, 0) << run << " has no recorded run with a \"# result:\" line";
  const std::string data = ::testing::TempDir() + "/last_level_" + std::to_string(getpid());
  fs::remove_all(data);
  fs::create_directories(data);
  const GameRun game =
      runGame("--headless --data-dir " + data + " --level 80 --script " + run.string() + " --frames " +
              std::to_string(frames + 30) + " --dump-state " + data + "/state.json");
  ASSERT_EQ(game.code, 0) << game.out;
  std::ifstream in(data + "/state.json");
  const nlohmann::json got = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(got.is_object());

  EXPECT_NE(game.out.find("Final boss killed"), std::string::npos)
      << "the boss of level 80 is not the final one";
  EXPECT_EQ(game.out.find("Boss killed, show game finish"), std::string::npos);
  const auto& panels = got["panels"];
  EXPECT_NE(std::find(panels.begin(), panels.end(), "LevelFinishGUI"), panels.end());
  const auto& prefs = got["prefs"];
  EXPECT_GT(prefs.value("POINTS80", 0), 0) << "the last level's result is saved";
  // The level result still marks a level 81 open, as after any level; the furthest level stays 80.
  EXPECT_LE(prefs.value("MAX_UNLOCKED_LVL", 80), 80) << "there is no level after the last";
  fs::remove_all(data);
}

}  // namespace
