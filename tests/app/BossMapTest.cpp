#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/GameProcess.h"

namespace {

const std::string kData = std::string(HOPLANDS_TEST_DATA) + "/level/";

// Each boss family's arena plays a minute headless with the player walking and hopping into the
// fight: the run ends normally, nothing is reported missing or broken, and the boss's points are
// counted into the level's reference score.
TEST(BossMaps, EachArenaPlaysAMinuteWithoutErrors) {
  for (const char* map : {"boss_walker.tmx", "boss_leaper.tmx", "boss_swooper.tmx"}) {
    SCOPED_TRACE(map);
    const std::string dir = ::testing::TempDir() + "/bossmap_" + map;
    const std::string dump = dir + "/state.json";
    const GameRun r =
        runGame("--headless --data-dir " + dir + " --level 20 --frames 3600 --map " + kData + "maps/" + map +
                " --script " + kData + "boss_arena_walk.txt --dump-state " + dump);
    EXPECT_EQ(r.code, 0) << r.out;
    for (const char* bad : {"cannot", "no template", "unknown", "error", "no such"})
      EXPECT_EQ(r.out.find(bad), std::string::npos) << bad << " in:\n" << r.out;
    std::ifstream in(dump);
    ASSERT_TRUE(in.is_open());
    const nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_EQ(state.at("hub").at("maxScore").get<int>(), 7000);
  }
}

}  // namespace
