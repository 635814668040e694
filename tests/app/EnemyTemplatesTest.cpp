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
#include "tests/game/level/MapFixture.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error. Parsed as JSON below, that is
// no object, so the ASSERT on is_object catches a dump that was never written.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A copy of the shipped files with one file's text changed by `edit`.
fs::path brokenCopy(const std::string& name, const std::string& file, const std::string& from,
                    const std::string& to) {
  // The process id keeps parallel test processes apart, and the name keeps the cases within one
  // process apart.
  const fs::path dir =
      fs::path(::testing::TempDir()) / ("enemy_templates_" + std::to_string(getpid()) + name);
  // fs::copy without an overwrite option throws when a target file already exists, so the folder
  // has to go first.
  fs::remove_all(dir);
  fs::copy(HOPLANDS_SOURCE_ASSETS "/../game/templates/enemies", dir);
  std::string text = readFile(dir / file);
  const size_t at = text.find(from);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
  // function that returns a path. When the text is not found, the copy stays unchanged and the
  // test is already marked as failed.
  EXPECT_NE(at, std::string::npos) << from << " not in " << file;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  // The temporary stream closes at the end of this statement, so the whole text is on disk before
  // the game is started.
  std::ofstream(dir / file, std::ios::binary) << text;
  return dir;
}

TEST(EnemyTemplates, ABrokenFileStopsTheLinterWithTheFileTheKindAndTheField) {
  struct Case {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    // Searched for in the serialized JSON, where quotes inside a string are printed as \". The raw
    // string literals therefore keep the backslashes.
    const char* says;
  };
  // Each case changes the first match only. "missing" replaces the points field with nothing,
  // "json" doubles the opening brace so that the file no longer parses, and the others leave valid
  // JSON with one wrong value in it.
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
    // Read after the edit, so the comparison at the end of the loop is with the broken text: the
    // linter must not repair or rewrite it.
    const std::string before = readFile(dir / c.file);
    // Standard error is dropped, which leaves only the linter's JSON in the output to parse.
    const GameRun r = runGame("--data-dir " + (dir / "data").string() + " --enemy-templates " + dir.string() +
                                  " --check-map " HOPLANDS_SOURCE_MAPS "/level1.tmx",
                              "2>/dev/null");
    EXPECT_EQ(r.code, 1) << c.name;
    // With exceptions turned off, malformed output gives a discarded value, which the is_object
    // check reports along with the text.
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
  // The run fails, yet the state dump is still expected: the checks at the end read it to show
  // that neither a player nor an enemy was made.
  EXPECT_EQ(r.code, 1);
  const std::string said = readFile(log);
  EXPECT_NE(said.find("the level cannot be played"), std::string::npos) << said;
  // The log is plain text, so the quotes carry no backslashes here, unlike in the linter's JSON
  // above.
  EXPECT_NE(said.find(R"(enemies/hedgehog.json: kind "hedgehog": field "isKillableByStomp")"),
            std::string::npos)
      << said;
  const nlohmann::json state = nlohmann::json::parse(readFile(dump), nullptr, false);
  ASSERT_TRUE(state.is_object());
  EXPECT_TRUE(state["player"].is_null()) << "no level was built: " << state.dump();
  EXPECT_FALSE(state["entities"].contains("Enemy")) << state["entities"];
}

// A kind whose behaviour is not written yet is still placed, as a stand-in that never moves: the
// linter says so once per kind, counting its objects, and play logs it once per slot; a finished
// kind gets no line.
TEST(EnemyTemplates, AKindLeftAsAStandInIsAWarningAndOneLogLine) {
  // The edit adds a field in front of "behaviours" and puts the matched text back after it, so the
  // rest of bee.json keeps its meaning.
  const fs::path dir = brokenCopy("standin", "bee.json", R"("behaviours": {)",
                                  R"("standIn": "its hover is off for this trial", "behaviours": {)");
  // The object property "1" carries the kind's name.
  auto enemy = [](float x, const char* kind) { return MapObject{x, 10, 0, 0, {{"1", kind}}}; };
  const std::string map = writeMap(
      "standins.tmx", tmxText(40, 14,
                              {{"player", {MapObject{2, 10}}},
                               {"physics", {MapObject{0, 12, 40, 2}}},
                               {"enemies", {enemy(10, "snail"), enemy(12, "bee"), enemy(14, "bee")}}}));
  const std::string args = " --data-dir " + (dir / "data").string() + " --enemy-templates " + dir.string();
  const GameRun lint = runGame(args + " --check-map " + map, "2>/dev/null");
  ASSERT_EQ(lint.code, 0) << lint.out;
  const nlohmann::json j = nlohmann::json::parse(lint.out, nullptr, false);
  // One snail and two bees must give a single warning: the bees share one line that counts 2
  // objects, and the snail adds none. ASSERT, because the next line reads element 0.
  ASSERT_EQ(j["warnings"].size(), 1u) << j["warnings"];
  const std::string line = j["warnings"][0];
  EXPECT_NE(line.find("2 objects are of kind \"bee\""), std::string::npos) << line;
  EXPECT_NE(line.find("its hover is off for this trial"), std::string::npos) << line;

  const std::string log = (dir / "play.log").string();
  const GameRun play = runGame("--headless --frames 120 --map " + map + args, "2>" + log);
  EXPECT_EQ(play.code, 0);
  const std::string said = readFile(log);
  size_t lines = 0;
  // Counts the matches by searching again one character past the last hit. Two bees share one
  // slot, so the count must be 1, not 2.
  for (size_t at = said.find("is a stand-in"); at != std::string::npos;
       at = said.find("is a stand-in", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << said;
  EXPECT_NE(said.find("enemy slot beePrefab (enemies/bee.json)"), std::string::npos) << said;
}

}  // namespace
