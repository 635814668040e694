#include <gtest/gtest.h>

#include <string>

#include "tests/app/GameProcess.h"

namespace {

const std::string kMaps = std::string(HOPLANDS_TEST_DATA) + "/level/maps/";

std::string run(const std::string& args) {
  return "--data-dir " + ::testing::TempDir() + "/mapoption " + args;
}

// Headless runs of --map: a map that cannot be played ends the run (no --frames needed) with exit code
// 1 and the reason; a file that is not there or not a file stops the game before it starts.
TEST(MapOption, AMapThatCannotBePlayedEndsAHeadlessRunWithTheReason) {
  struct Case {
    std::string args;
    const char* says;
  };
  const Case cases[] = {
      {"--headless --map " + kMaps + "no_player.tmx", "no player start"},
      {"--headless --map " + kMaps + "bad_brick.tmx --frames 100000", "not a decimal integer"},
      {"--headless --map " + kMaps + "nothing_here.tmx", "no such file"},
      {"--headless --map " + kMaps, "folder"},
      {"--map " + kMaps, "folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const GameRun r = runGame(run(c.args), "2>&1 >/dev/null");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find(std::string("hoplands: ")), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
}

TEST(MapOption, APlayableMapRunsToItsLastFrame) {
  const GameRun r = runGame(run("--headless --frames 30 --map " + kMaps + "small.tmx"), "2>&1 >/dev/null");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out.find("cannot"), std::string::npos) << r.out;
}

// The picture of a failed map's run shows the notice; the run still answers 1.
TEST(MapOption, AScreenshotOfAFailedMapIsStillTaken) {
  const std::string shot = ::testing::TempDir() + "/map_error.png";
  std::remove(shot.c_str());
  const GameRun r =
      runGame(run("--headless --frames 20 --screenshot " + shot + " --map " + kMaps + "no_player.tmx"),
              "2>/dev/null");
  EXPECT_EQ(r.code, 1);
  FILE* f = std::fopen(shot.c_str(), "rb");
  EXPECT_NE(f, nullptr);
  if (f) std::fclose(f);
}

}  // namespace
