// A designer's enemy template files that are not right: the game names the file, the kind and the
// field, and builds no level from them, in the linter and in play; the files are left as they were.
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

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A copy of the shipped files with one file's text changed by `edit`.
fs::path brokenCopy(const std::string& name, const std::string& file, const std::string& from,
                    const std::string& to) {
  const fs::path dir =
      fs::path(::testing::TempDir()) / ("enemy_templates_" + std::to_string(getpid()) + name);
  fs::remove_all(dir);
  fs::copy(HOPLANDS_SOURCE_ASSETS "/../game/templates/enemies", dir);
  std::string text = readFile(dir / file);
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from << " not in " << file;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  std::ofstream(dir / file, std::ios::binary) << text;
  return dir;
}

TEST(EnemyTemplates, ABrokenFileStopsTheLinterWithTheFileTheKindAndTheField) {
  struct Case {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    const char* says;
  };
  const Case cases[] = {
      {"type", "turtle.json", R"("lifes": 2)", R"("lifes": "two")",
       R"(enemies/turtle.json: kind \"turtle\": field \"lifes\" must be a whole number)"},
      {"missing", "snail.json", R"("points": 100,)", "",
       R"(enemies/snail.json: kind \"snail\": field \"map.points\" is missing)"},
      {"behaviour", "cannonball.json", R"("EnemyCannonBall")", R"("EnemyCanonBall")",
       R"(enemies/cannonball.json: kind \"cannonball\": unknown behaviour \"EnemyCanonBall\")"},
      {"slot", "snowman.json", R"("BulletPrefab": "cannonBallPrefab")", R"("BulletPrefab": "ballPrefab")",
       R"(slot \"ballPrefab\" has no template)"},
      {"json", "crab.json", "{", "{{", "enemies/crab.json: cannot parse"},
  };
  for (const Case& c : cases) {
    const fs::path dir = brokenCopy(c.name, c.file, c.from, c.to);
    const std::string before = readFile(dir / c.file);
    const GameRun r = runGame("--data-dir " + (dir / "data").string() + " --enemy-templates " + dir.string() +
                                  " --check-map " HOPLANDS_SOURCE_MAPS "/level1.tmx",
                              "2>/dev/null");
    EXPECT_EQ(r.code, 1) << c.name;
    const nlohmann::json j = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(j.is_object()) << r.out;
    EXPECT_EQ(j["ok"], false) << c.name;
    EXPECT_NE(j.dump().find(c.says), std::string::npos) << c.name << ": " << j.dump();
    EXPECT_EQ(readFile(dir / c.file), before) << "the file is left as it was";
  }
}

TEST(EnemyTemplates, APlayedLevelWithBrokenFilesShowsWhyAndBuildsNothing) {
  const fs::path dir =
      brokenCopy("play", "hedgehog.json", R"("isKillableByStomp": false)", R"("isKillableByStomp": "no")");
  const std::string dump = (dir / "state.json").string();
  const std::string log = (dir / "run.log").string();
  const GameRun r = runGame("--headless --level 1 --frames 30 --data-dir " + (dir / "data").string() +
                                " --enemy-templates " + dir.string() + " --dump-state " + dump,
                            "2>" + log);
  EXPECT_EQ(r.code, 1);
  const std::string said = readFile(log);
  EXPECT_NE(said.find("the level cannot be played"), std::string::npos) << said;
  EXPECT_NE(said.find(R"(enemies/hedgehog.json: kind "hedgehog": field "isKillableByStomp")"),
            std::string::npos)
      << said;
  const nlohmann::json state = nlohmann::json::parse(readFile(dump), nullptr, false);
  ASSERT_TRUE(state.is_object());
  EXPECT_TRUE(state["player"].is_null()) << "no level was built: " << state.dump();
  EXPECT_FALSE(state["entities"].contains("Enemy")) << state["entities"];
}

}  // namespace
