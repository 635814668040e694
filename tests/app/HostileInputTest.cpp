/*
 * Gives the game damaged, unsuitable or unwritable files and arguments, and checks the answer that
 * comes back. Most tests prepare files under a path private to the process, run the game on them
 * and then inspect its exit code and its JSON, its messages or its saved picture. The redirect
 * passed to runGame decides which stream is examined: standard output for the linter's JSON,
 * standard error for messages. Stray bytes are expected to come out as U+FFFD, so that the JSON
 * still parses.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/storage/SettingsStore.h"
#include "tests/app/GameProcess.h"

// Files and arguments that are not what the game expects: bytes that are not UTF-8, folders and
// endless devices where a file belongs, a full disk, level numbers that do not exist. Each gets an
// answer and an exit code that say so; none crashes or claims success.

namespace {

namespace fs = std::filesystem;

// Unique to this process: other checkouts may run the same tests at the same time.
std::string temp(const std::string& name) {
  // Only builds the path; callers create the folder or file themselves.
  return ::testing::TempDir() + "/hostile_" + std::to_string(getpid()) + "_" + name;
}

// Replaces what the file held, and the stream closes before the function returns. A failed write
// goes unreported, so the folder has to exist already.
void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string kMaps = std::string(HOPLANDS_TEST_DATA) + "/level/maps/";
const std::string kReplacement = "\xef\xbf\xbd";  // U+FFFD, what a byte that is not UTF-8 prints as

// Changes the first match only and returns the text as it was when there is none. The map test
// would still notice, since the replacement character it looks for would not be in the output.
std::string replaced(const std::string& text, const std::string& from, const std::string& to) {
  std::string s = text;
  const size_t at = s.find(from);
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

TEST(HostileInput, CheckMapAnswersJsonWhenTheMapHoldsBytesThatAreNotUtf8) {
  struct Case {
    const char* label;
    std::string from, to;
    int code;
    std::string shows;  // in the printed JSON text, with U+FFFD standing for the bad byte
  };
  // A width must be a number, so the stray byte makes the check fail with exit 1. A layer name is
  // free text, so the same kind of byte there still passes with exit 0. The first expected text
  // has escaped quotes because it is matched against JSON as printed.
  const Case cases[] = {
      {"a map width of one stray byte", "width=\"40\"", "width=\"\xff\"", 1,
       "attribute width: \\\"" + kReplacement + "\\\""},
      {"a Latin-1 layer name", "name=\"ground\"", "name=\"gr\xfcn\"", 0, "\"gr" + kReplacement + "n\""},
  };
  const std::string dir = temp("latin1");
  fs::create_directories(dir);
  // The edited map is written to a new folder, so the tile set that lay beside the original goes
  // there too.
  fs::copy_file(kMaps + "tiles.tsx", dir + "/tiles.tsx", fs::copy_options::overwrite_existing);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string map = dir + "/map.tmx";
    writeFile(map, replaced(readFile(kMaps + "small.tmx"), c.from, c.to));
    const GameRun r = runGame("--data-dir " + dir + "/data --check-map " + map, "2>/dev/null");
    EXPECT_EQ(r.code, c.code) << r.out;
    const nlohmann::json j = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(j.is_object()) << r.out;
    EXPECT_EQ(j["ok"], c.code == 0);
    // Searches the raw output, not the parsed value, because the expected texts are written as
    // they appear in print.
    EXPECT_NE(r.out.find(c.shows), std::string::npos) << r.out;
  }
}

TEST(HostileInput, CheckMapOfAFolderOrADeviceSaysItIsNotAFile) {
  // /dev/zero never ends, so a reader that tried to load it whole would not finish.
  for (const std::string& path : {::testing::TempDir(), std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    const GameRun r = runGame("--data-dir " + temp("notafile") + " --check-map " + path, "2>/dev/null");
    EXPECT_EQ(r.code, 1);
    const nlohmann::json j = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(j.is_object()) << r.out;
    EXPECT_EQ(j["ok"], false);
    EXPECT_NE(j["error"].get<std::string>().find(path + ": not a file"), std::string::npos) << r.out;
  }
}

TEST(HostileInput, StateDumpShowsASavedTextThatIsNotUtf8) {
  const std::string data = temp("dumpdata"), dump = temp("dump.json");
  fs::create_directories(data);
  {
    // The inner block ends the store's life before the game opens the same folder.
    eng::SettingsStore store(data);
    store.setString("designerNote", "J\xf6rg's level");
  }
  // The order matters: standard error is joined to the pipe first, and only then is standard
  // output discarded. The other way round, both would be lost.
  const GameRun r = runGame("--headless --data-dir " + data + " --level 1 --frames 5 --dump-state " + dump,
                            "2>&1 >/dev/null");
  ASSERT_EQ(r.code, 0) << r.out;
  const nlohmann::json j = nlohmann::json::parse(readFile(dump), nullptr, false);
  ASSERT_TRUE(j.is_object());
  // Only the bad byte is replaced; the letters on both sides of it survive.
  EXPECT_EQ(j["prefs"]["designerNote"], "J" + kReplacement + "rg's level");
}

TEST(HostileInput, ArgumentsThatCannotWorkGiveAMessageAndAFailingExit) {
  const std::string longLine = temp("long.txt");
  // The 15 characters of the command and 2000 spaces make 2015, above the limit of 1024, so
  // trailing blanks count towards the length.
  writeFile(longLine, "130 Right down " + std::string(2000, ' ') + "\n");
  struct Case {
    std::string args;
    std::string says;
  };
  // Levels 0 and 81 lie just outside the range 1 to 80. On Linux, /dev/full opens normally and
  // fails on writing with "no space left", so these cases need the result of the write to be
  // checked, not just that of the open.
  const Case cases[] = {
      {"--level 0", "--level 0: there is no such level (1 to 80)"},
      {"--level -1", "--level -1: there is no such level"},
      {"--level 81", "--level 81: there is no such level"},
      {"--level 1 --frames 5 --script " + ::testing::TempDir(), "it is a folder"},
      {"--level 1 --frames 5 --script /dev/zero", "/dev/zero: larger than 1024 KiB"},
      {"--level 1 --frames 5 --script " + longLine, "line 1: longer than 1024 characters"},
      {"--level 1 --frames 150 --trace /dev/full", "cannot write the trace /dev/full"},
      {"--level 1 --frames 5 --screenshot /dev/full", "cannot write the screenshot /dev/full"},
      {"--level 1 --frames 5 --dump-state /dev/full", "cannot write the state dump /dev/full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const GameRun r = runGame("--headless --data-dir " + temp("args") + " " + c.args, "2>&1 >/dev/null");
    // The exact code is left open; the message shows which failure it was.
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.code, -1) << "crashed";
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
}

TEST(HostileInput, HeadlessRunsOffscreenWhateverVideoDriverTheEnvironmentNames) {
  const std::string shot = temp("driver.png");
  std::remove(shot.c_str());
  const char* before = std::getenv("SDL_VIDEODRIVER");
  // Copied, because the setenv below may invalidate the pointer from getenv. After that, the
  // pointer only tells whether the variable was set at all.
  const std::string saved = before ? before : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  const GameRun r =
      runGame("--headless --data-dir " + temp("driver") + " --level 1 --frames 3 --screenshot " + shot);
  // Restored before the first ASSERT: a failing one leaves the test at once, and later tests in
  // this process would then pass the bad driver name on to their games.
  if (before)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
  ASSERT_EQ(r.code, 0) << r.out;
  SDL_Surface* s = IMG_Load(shot.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_GT(s->w, 0);
  SDL_FreeSurface(s);
}

}  // namespace
