// hoplands --bot on small maps of one obstacle family each: it must finish them with the real keys,
// write a run that a fresh game replays to the same end, find the same run every time, and say so
// plainly when a level cannot be finished.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/app/GameProcess.h"

namespace {

namespace fs = std::filesystem;

const std::string kMaps = std::string(HOPLANDS_TEST_DATA) + "/bot/";

struct Bot {
  GameRun run;
  nlohmann::json line;  // the JSON line, or null
};

std::string scratch(const std::string& name) {
  const std::string dir = ::testing::TempDir() + "/bot_" + name + "_" + std::to_string(getpid());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

Bot bot(const std::string& args) {
  Bot b;
  b.run = runGame("--bot " + args, "2>/dev/null");
  std::istringstream lines(b.run.out);
  for (std::string l; std::getline(lines, l);)
    if (!l.empty() && l[0] == '{') b.line = nlohmann::json::parse(l, nullptr, false);
  return b;
}

std::string read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class BotFinishes : public ::testing::TestWithParam<const char*> {};

// Each map is finished; the script it wrote, played by a fresh game, reaches the level-finish panel
// with the score the bot printed.
TEST_P(BotFinishes, TheMapAndItsRunReplays) {
  const std::string map = GetParam();
  const std::string dir = scratch(map);
  const Bot b = bot("--map " + kMaps + map + ".tmx --level 1 --bot-out " + dir + "/run.txt");
  ASSERT_TRUE(b.line.is_object()) << b.run.out;
  EXPECT_EQ(b.run.code, 0) << b.run.out;
  EXPECT_TRUE(b.line["finished"].get<bool>()) << b.run.out;
  EXPECT_EQ(b.line["replay"], "same") << b.run.out;
  EXPECT_EQ(b.line["deaths"], 0);
  EXPECT_GT(b.line["time"].get<double>(), 0);
  EXPECT_GE(b.line["score"].get<int>(), 500);  // at least the flag's lowest bonus
  EXPECT_GE(b.line["searched_frames"].get<long>(), b.line["frames"].get<long>());

  const GameRun replay =
      runGame("--headless --data-dir " + dir + " --map " + kMaps + map + ".tmx --level 1 --script " + dir +
                  "/run.txt --frames " + std::to_string(b.line["frames"].get<int>() + 30) + " --dump-state " +
                  dir + "/state.json",
              "2>/dev/null");
  ASSERT_EQ(replay.code, 0);
  const nlohmann::json state = nlohmann::json::parse(read(dir + "/state.json"), nullptr, false);
  ASSERT_TRUE(state.is_object());
  const auto& panels = state["panels"];
  EXPECT_NE(std::find(panels.begin(), panels.end(), "LevelFinishGUI"), panels.end()) << panels;
  EXPECT_EQ(state["hub"]["score"], b.line["score"]);
  EXPECT_EQ(state["prefs"]["STARS1"], b.line["stars"]);
  fs::remove_all(dir);
}

// The quick ones; the platform, pipe and water maps take a minute or more (see bench/bench_bot.cpp).
INSTANTIATE_TEST_SUITE_P(ObstacleMaps, BotFinishes,
                         ::testing::Values("gaps", "walls", "stairs", "enemies", "shells", "lift", "boss"));

TEST(BotRun, OneMapAndSeedGiveOneRun) {
  const std::string dir = scratch("twice");
  const std::string args = "--map " + kMaps + "enemies.tmx --level 1 --seed 7 --bot-out " + dir;
  const Bot first = bot(args + "/a.txt");
  const Bot second = bot(args + "/b.txt");
  ASSERT_EQ(first.run.code, 0) << first.run.out;
  ASSERT_EQ(second.run.code, 0) << second.run.out;
  EXPECT_EQ(first.line, second.line);
  const std::string a = read(dir + "/a.txt");
  EXPECT_GT(a.size(), 50u);
  EXPECT_EQ(a, read(dir + "/b.txt"));
  fs::remove_all(dir);
}

// A wall up to the top of the map: not finished within the budget, with how far the player got.
TEST(BotRun, ALevelWithNoWayThroughIsReportedNotFinished) {
  const std::string dir = scratch("blocked");
  const Bot b =
      bot("--map " + kMaps + "blocked.tmx --level 1 --bot-budget 6000 --bot-out " + dir + "/run.txt");
  ASSERT_TRUE(b.line.is_object()) << b.run.out;
  EXPECT_EQ(b.run.code, 1);
  EXPECT_FALSE(b.line["finished"].get<bool>());
  EXPECT_GE(b.line["searched_frames"].get<long>(), 6000);
  const double furthest = b.line["furthest_x"];
  EXPECT_GT(furthest, 10);  // it walked up to the wall (at x 18)
  EXPECT_LT(furthest, 18);
  EXPECT_FALSE(fs::exists(dir + "/run.txt"));  // no run is written for a level not finished
  fs::remove_all(dir);
}

TEST(BotRun, BadRequestsStopWithAReason) {
  const std::string dir = scratch("bad");
  struct Case {
    std::string args;
    int code;
    std::string says;
  };
  std::ofstream(dir + "/broken.tmx") << "<map width=\"3\"";
  const Case cases[] = {
      {"--bot", 2, "--bot needs --level N"},
      {"--bot --level 1 --frames 10", 2, "--bot plays by itself"},
      {"--level 1 --bot-out x.txt", 2, "go with --bot"},
      {"--bot --level 1 --bot-budget 0", 2, "bad value for --bot-budget"},
      {"--bot --level 1 --map " + dir + "/missing.tmx", 1, "missing.tmx"},
      {"--bot --level 1 --map " + dir + "/broken.tmx", 1, "cannot be played"},
      {"--bot --level 1 --map " + kMaps + "noflag.tmx", 1, "neither a goal flag nor a boss"},
  };
  for (const Case& c : cases) {
    const GameRun r = runGame(c.args, "2>&1");
    EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
  fs::remove_all(dir);
}

}  // namespace
