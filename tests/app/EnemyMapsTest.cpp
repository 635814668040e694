// The enemy test maps, played headless for a minute of game time in the world looks that matter:
// every kind is built from its template (none falls back to a stand-in), nothing is missing or
// logged as wrong, and the level is still being played at the end.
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

const std::string kMaps = std::string(HOPLANDS_TEST_DATA) + "/level/enemies/";

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Play {
  const char* map;
  int level;
  bool survives;  // the player is still alive after the minute
  int enemies;    // enemies (with their sensors) still in play at the end, at least
};

class EnemyMaps : public ::testing::TestWithParam<Play> {};

TEST_P(EnemyMaps, PlayAMinuteWithoutAFault) {
  const Play p = GetParam();
  const fs::path dir = fs::path(::testing::TempDir()) /
                       ("enemy_maps_" + std::to_string(getpid()) + "_" + p.map + std::to_string(p.level));
  fs::create_directories(dir);
  const std::string map = kMaps + p.map + ".tmx";

  const GameRun lint = runGame(
      "--data-dir " + (dir / "lint").string() + " --level " + std::to_string(p.level) + " --check-map " + map,
      "2>/dev/null");
  ASSERT_EQ(lint.code, 0) << lint.out;
  const nlohmann::json summary = nlohmann::json::parse(lint.out, nullptr, false);
  EXPECT_EQ(summary["warnings"], nlohmann::json::array()) << summary["warnings"];

  const fs::path dump = dir / "state.json", log = dir / "run.log";
  const GameRun r = runGame("--headless --frames 3600 --level " + std::to_string(p.level) + " --map " + map +
                                " --data-dir " + (dir / "data").string() + " --dump-state " + dump.string(),
                            "2>" + log.string());
  EXPECT_EQ(r.code, 0) << readFile(log);
  const std::string said = readFile(log);
  for (const char* fault : {"no template", "stand-in", "cannot", "error", "not a ", "bad "})
    EXPECT_EQ(said.find(fault), std::string::npos) << fault << " in:\n" << said;
  const nlohmann::json state = nlohmann::json::parse(readFile(dump), nullptr, false);
  ASSERT_TRUE(state.is_object());
  EXPECT_GE(state["entities"].value("Enemy", 0), p.enemies) << state["entities"];
  if (p.survives) {
    EXPECT_FALSE(state["player"].is_null());
    EXPECT_EQ(state["panels"], nlohmann::json::array({"MainGUI"})) << "still playing";
  }
}

std::string playName(const ::testing::TestParamInfo<Play>& info) {
  return std::string(info.param.map) + "_level" + std::to_string(info.param.level);
}

// The walkers' pens in each world's look; the castle traps without and with the castle's ghosts
// (whose sweeps may end the player's run: the traps still play on without a fault).
INSTANTIATE_TEST_SUITE_P(Families, EnemyMaps,
                         ::testing::Values(Play{"walkers", 1, true, 24}, Play{"walkers", 21, true, 24},
                                           Play{"walkers", 41, true, 24}, Play{"walkers", 61, true, 24},
                                           Play{"castle_traps", 5, true, 24},
                                           Play{"castle_traps", 10, false, 24}),
                         playName);

}  // namespace
