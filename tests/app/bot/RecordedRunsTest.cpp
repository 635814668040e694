// The autoplay bot's run of every bundled level is kept beside the maps. Replayed as a script, each
// must still reach the level-finish panel with the score it had when it was recorded: a change to
// movement, enemies or a map that breaks a level shows here.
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

nlohmann::json recordedResult(const fs::path& run) {
  std::ifstream in(run);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("# result: ", 0) == 0) return nlohmann::json::parse(line.substr(10), nullptr, false);
  return nullptr;
}

TEST(RecordedRuns, EveryBundledLevelHasARun) {
  for (const auto& e : fs::directory_iterator(kMaps)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("level", 0) != 0 || e.path().extension() != ".tmx") continue;
    EXPECT_TRUE(fs::exists(kMaps / "runs" / (e.path().stem().string() + ".txt")))
        << name << " has no recorded run: run `make runs` and commit assets/maps/runs/";
  }
}

TEST(RecordedRuns, EachRunStillFinishesItsLevelWithItsScore) {
  const std::string dir = ::testing::TempDir() + "/recorded_runs_" + std::to_string(getpid());
  int replayed = 0;
  for (const auto& e : fs::directory_iterator(kMaps / "runs")) {
    if (e.path().extension() != ".txt") continue;
    nlohmann::json want = recordedResult(e.path());
    ASSERT_TRUE(want.is_object()) << e.path() << " has no \"# result:\" line";
    const int level = want["level"];
    const std::string data = dir + "/" + std::to_string(level);
    fs::remove_all(data);
    fs::create_directories(data);
    const GameRun run =
        runGame("--headless --data-dir " + data + " --level " + std::to_string(level) + " --script " +
                    e.path().string() + " --frames " + std::to_string(want["frames"].get<int>() + 30) +
                    " --dump-state " + data + "/state.json",
                "2>/dev/null");
    ASSERT_EQ(run.code, 0) << e.path();
    std::ifstream in(data + "/state.json");
    // Not const: a run that did not finish has no stars saved, and a const lookup of a missing key
    // reads freed memory instead of failing the check.
    nlohmann::json got = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(got.is_object());
    const auto& panels = got["panels"];
    const bool finished = std::find(panels.begin(), panels.end(), "LevelFinishGUI") != panels.end();
    const std::string advice = "level " + std::to_string(level) +
                               "'s recorded run no longer plays as it did: run `make runs` to find it again, "
                               "and check the diff of assets/maps/runs/ for what moved";
    EXPECT_TRUE(finished) << advice << " (the player ended at x " << got["player"]["x"] << ")";
    EXPECT_EQ(got["hub"]["score"], want["score"]) << advice;
    EXPECT_EQ(got["prefs"]["STARS" + std::to_string(level)], want["stars"]) << advice;
    ++replayed;
  }
  EXPECT_GE(replayed, 1);
  fs::remove_all(dir);
}

}  // namespace
