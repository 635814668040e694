/*
 * Runs the game headless on level 1 with small input scripts and judges it from outside, by exit
 * code, error text, trace and state dump. Each test writes its script first, starts the game
 * through play(), and reads the result files only after the game has ended. Two tests move the
 * player, one by key and one by pointer; the last gives the game bad scripts and paths and expects
 * exit code 1 with the reason.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/GameProcess.h"

namespace {

// Unique to this process: other checkouts may run the same tests at the same time.
std::string temp(const std::string& name) {
  return ::testing::TempDir() + "/scripted_" + std::to_string(getpid()) + "_" + name;
}

// The stream is a temporary, so the file is flushed and closed before the call returns and the
// game can read it.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string readFile(const std::string& path) {
  // A file that cannot be opened reads as empty text, which then fails the row count or the
  // is_object() check of the caller.
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The game headless on level 1 with a fresh data folder; stderr is kept for the messages.
GameRun play(const std::string& args, const std::string& dataName) {
  // The order of the redirections matters: stderr takes over the captured output first, then
  // stdout alone is thrown away. Swapped, both would be lost.
  return runGame("--headless --data-dir " + temp(dataName) + " --level 1 " + args, "2>&1 >/dev/null");
}

// A line break at the end of the text adds no empty last line, so a trace has one line more than
// it has steps.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Frame 0 is the level's first frame; "Get Ready" takes the first two seconds (120 frames).
TEST(ScriptedPlay, AScriptWalksTheLevelAndTheTraceAndTheDumpShowIt) {
  const std::string script = temp("walk.txt"), trace = temp("walk.csv"), dump = temp("walk.json");
  // Frame 130 lies after the 120 overlay frames, and 250 - 130 = 120 frames are two seconds of
  // walking.
  writeFile(script,
            "# walk right for two seconds, then stop\n"
            "130 Right down\n"
            "250 Right up   # trailing comment\n");
  const GameRun r =
      play("--frames 300 --script " + script + " --trace " + trace + " --dump-state " + dump, "walk");
  ASSERT_EQ(r.code, 0) << r.out;

  const auto rows = lines(readFile(trace));
  // About 180 of the 300 frames come after the overlay: 3 s, or 150 steps at 50 a second. 100
  // leaves room, and the check also guards rows[0].
  ASSERT_GT(rows.size(), 100u);
  EXPECT_EQ(rows[0],
            "step,time,x,y,vx,vy,feetContact,walkActivated,lifes,isDead,score,time_left,mapBoundsMin");
  // One row per physics step, numbered without gaps; steps stand still during the overlay.
  for (size_t i = 1; i < rows.size(); ++i)
    ASSERT_EQ(rows[i].rfind(std::to_string(i - 1) + ",", 0), 0u) << rows[i];
  // 300 frames without an overlay would make 250 steps; fewer rows show that the steps did stand
  // still.
  EXPECT_LT(rows.size() - 1, 300u * 50 / 60);
  bool walked = false;
  // The comma ties the match to the start of a column, so 10.37 cannot be found inside a longer
  // number such as 110.37.
  for (const auto& row : rows) walked = walked || row.find(",10.37") != std::string::npos;
  EXPECT_TRUE(walked) << "no row at walking speed";

  const nlohmann::json j = nlohmann::json::parse(readFile(dump), nullptr, false);
  ASSERT_TRUE(j.is_object());
  // Two seconds at 10.37 would be about 20.7 units from the start at 3.5; asking for 15 leaves
  // room for getting up to speed.
  EXPECT_GT(j["player"]["x"].get<float>(), 3.5f + 15);
  EXPECT_EQ(j["player"]["walkActivated"], false);
  EXPECT_EQ(j["player"]["lifes"], 1);
  EXPECT_EQ(j["hub"]["CurrentLevel"], 1);
  EXPECT_EQ(j["hub"]["gameStarted"], true);
  for (const char* field : {"mapBoundsMin", "mapBoundsMax", "cameraWidth", "checkpointReached", "posreplay",
                            "replaybuygem", "score", "gems", "gemloss", "MusicManager"})
    EXPECT_TRUE(j["hub"].contains(field)) << field;
  EXPECT_EQ(j["entities"]["PlayerFeet"], 1);
  EXPECT_TRUE(j["prefs"].is_object());
}

TEST(ScriptedPlay, AFingerOnThePadWalksThePlayer) {
  const std::string script = temp("pad.txt"), dump = temp("pad.json");
  // Window pixels of the headless 774 x 448 view: the right half of the pad, at the bottom left.
  writeFile(script, "130 pointer down 252 344 1\n200 pointer up 252 344 1\n");
  const GameRun r = play("--frames 220 --script " + script + " --dump-state " + dump, "pad");
  ASSERT_EQ(r.code, 0) << r.out;
  const nlohmann::json j = nlohmann::json::parse(readFile(dump), nullptr, false);
  ASSERT_TRUE(j.is_object());
  // The finger is down for 70 frames, about 1.2 s or 12 units at full speed, so 5 is a loose lower
  // limit.
  EXPECT_GT(j["player"]["x"].get<float>(), 3.5f + 5);
  EXPECT_EQ(j["player"]["walkActivated"], false);
}

TEST(ScriptedPlay, MalformedScriptsAndUnwritableFilesStopWithTheReason) {
  struct Case {
    std::string script;
    std::string message;
  };
  // The number in each message counts blank and comment lines too, as the last case shows. "nan"
  // and "-inf" are spellings that the standard number parsers accept, so they need a refusal of
  // their own.
  const Case cases[] = {
      {"10 Left down\n5 Jump up\n", "line 2: unknown key \"Jump\""},
      {"x Left down\n", "line 1: bad frame number \"x\""},
      {"-3 Left down\n", "line 1: bad frame number \"-3\""},
      {"10 Left sideways\n", "line 1: expected down or up"},
      {"10 pointer down 5\n", "line 1: expected \"<frame> pointer down|move|up <x> <y> [finger]\""},
      {"10 pointer press 5 5\n", "line 1: bad pointer phase \"press\""},
      {"10 pointer down nan 5\n", "line 1: bad pointer position"},
      {"10 pointer move 5 -inf\n", "line 1: bad pointer position"},
      {"\n# only a comment\n10 Left\n", "line 3:"},
  };
  for (const Case& c : cases) {
    const std::string script = temp("bad.txt");
    writeFile(script, c.script);
    // With so few frames an accepted script would soon end normally, so exit code 1 can be told
    // from a run that played on.
    const GameRun r = play("--frames 5 --script " + script, "bad");
    EXPECT_EQ(r.code, 1) << c.script;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.script << " gave: " << r.out;
  }
  GameRun missing = play("--frames 5 --script " + temp("no-such-script.txt"), "bad");
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.out.find("cannot read"), std::string::npos);
  // The parent folder does not exist, so opening the file fails whatever rights the user running
  // the tests has.
  GameRun trace = play("--frames 5 --trace /nonexistent-dir/t.csv", "bad");
  EXPECT_EQ(trace.code, 1);
  EXPECT_NE(trace.out.find("cannot write the trace"), std::string::npos);
  GameRun dump = play("--frames 5 --dump-state /nonexistent-dir/d.json", "bad");
  EXPECT_EQ(dump.code, 1);
  EXPECT_NE(dump.out.find("cannot write the state dump"), std::string::npos);
}

}  // namespace
