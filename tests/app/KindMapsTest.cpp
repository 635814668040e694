// The test maps of the enemy kinds played headless for a minute: the fliers and the kinds that rise
// and leap, and the water kinds down the pipe in the water area. Each map plays to its last frame
// with nothing in the log about a missing template, sprite or clip, with its enemies' points counted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/app/GameProcess.h"

namespace {

namespace fs = std::filesystem;

TEST(KindMaps, EachPlaysAMinuteWithoutAComplaintInTheLog) {
  struct Case {
    const char* map;
    const char* script;  // empty: no input
    int maxScore;        // 100 for each enemy that gives points
    bool swimming;       // where the player is after the minute
  };
  const Case cases[] = {
      {"fliers", "", 1000, false},
      {"water", "water_dive.txt", 700, true},
  };
  const std::string data = HOPLANDS_TEST_DATA "/level/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    const fs::path dir = fs::path(::testing::TempDir()) / ("kind_maps_" + std::to_string(getpid()) + c.map);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string args = "--headless --data-dir " + dir.string() + " --level 1 --frames 3600 --map " + data +
                       "maps/" + c.map + ".tmx --dump-state " + (dir / "d.json").string();
    if (*c.script) args += " --script " + data + c.script;
    const GameRun run = runGame(args, "2>" + (dir / "log.txt").string() + " >/dev/null");
    EXPECT_EQ(run.code, 0);
    std::ifstream logFile(dir / "log.txt");
    std::stringstream log;
    log << logFile.rdbuf();
    for (const char* word : {"cannot", "error", "stand-in", "no template", "unknown", "no sprite"})
      EXPECT_EQ(log.str().find(word), std::string::npos) << word << " in\n" << log.str();
    std::ifstream in(dir / "d.json");
    const nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["scene"], "GameScene");
    EXPECT_EQ(d["hub"]["maxScore"], c.maxScore);
    EXPECT_EQ(d["player"]["isSwimming"], c.swimming);
  }
}

}  // namespace
