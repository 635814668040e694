// The README is what a new developer or designer reads first: what it names must be there, and what
// it shows must work.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/app/GameProcess.h"

namespace {

// The root is two parents up from the maps folder, so the macro must end without a slash:
// parent_path() of a path ending in a slash only drops the slash.
const std::filesystem::path kRoot = std::filesystem::path(HOPLANDS_SOURCE_MAPS).parent_path().parent_path();

std::string readme() {
  std::ifstream in(kRoot / "README.md");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first ``` block after `heading`.
std::string blockAfter(const std::string& text, const std::string& heading) {
  const size_t at = text.find(heading);
  if (at == std::string::npos) return "";
  const size_t open = text.find("```", at);
  // The text starts on the line after the opening fence, which leaves out a language tag: "```sh",
  // "run" and "```" on three lines give "run" and its line break.
  const size_t start = text.find('\n', open) + 1;
  return text.substr(start, text.find("```", start) - start);
}

TEST(Readme, TheFolderListNamesOnlyFoldersThatExistAndEveryTopLevelOne) {
  const std::string folders = blockAfter(readme(), "## Folders");
  ASSERT_FALSE(folders.empty());
  std::istringstream lines(folders);
  std::set<std::string> listed;
  for (std::string line; std::getline(lines, line);) {
    // A line such as "tests/ (app, data)" gives the top folder "tests"; a line without a slash is
    // taken whole.
    const std::string top = line.substr(0, line.find('/'));
    listed.insert(top);
    EXPECT_TRUE(std::filesystem::is_directory(kRoot / top)) << line;
    // Names in parentheses are subfolders of the line's folder.
    for (size_t open = line.find('('); open != std::string::npos; open = line.find('(', open + 1)) {
      std::istringstream names(line.substr(open + 1, line.find(')', open) - open - 1));
      for (std::string name; std::getline(names, name, ',');) {
        // Splitting "app, data" at the comma leaves " data", and the space would make a path that
        // does not exist.
        name.erase(0, name.find_first_not_of(' '));
        EXPECT_TRUE(std::filesystem::is_directory(kRoot / top / name)) << top << "/" << name;
      }
    }
  }
  // The other direction: a folder on disk that the README leaves out fails too. Hidden folders and
  // those whose name starts with "build" are exempt.
  for (const auto& entry : std::filesystem::directory_iterator(kRoot)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory() || name[0] == '.' || name.rfind("build", 0) == 0) continue;
    EXPECT_TRUE(listed.count(name)) << name << "/ is not in the README's folder list";
  }
}

TEST(Readme, EveryOptionOfTheHelpIsDocumentedAndTheHelpListsTheKeys) {
  const GameRun help = runGame("--help");
  ASSERT_EQ(help.code, 0);
  const std::string commandLine = blockAfter(readme(), "## Command line");
  int options = 0;
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  --", 0) != 0) continue;
    // For "  --level N" the search from index 2 finds the space at 9, so the name is the 7
    // characters "--level".
    const std::string name = line.substr(2, line.find(' ', 2) - 2);
    // The added space stops a longer option from passing for a shorter one that begins the same
    // way.
    EXPECT_NE(commandLine.find(name + " "), std::string::npos) << name << " is not in the README";
    ++options;
  }
  // Without a minimum, a help text in another layout would match no line and the loop would pass
  // having checked nothing.
  EXPECT_GT(options, 15);
  // The key names are looked for only from the word "keys" on, so the same word in an option's
  // text above does not count.
  const size_t keys = help.out.find("keys");
  ASSERT_NE(keys, std::string::npos) << help.out;
  for (const char* key : {"Left", "Right", "Down", "Space", "Z", "Escape", "F11", "Alt+Enter"})
    EXPECT_NE(help.out.find(key, keys), std::string::npos) << key;
}

// The README's sample script is accepted by the game as it stands.
TEST(Readme, TheSampleScriptPlays) {
  const std::string sample = blockAfter(readme(), "### Scripted play");
  ASSERT_NE(sample.find("Right down"), std::string::npos) << sample;
  const std::string dir = ::testing::TempDir() + "/readme_script";
  std::filesystem::create_directories(dir);
  // The unnamed stream closes at the end of the statement, so the sample is fully on disk before
  // the game starts.
  std::ofstream(dir + "/sample.txt") << sample;
  const GameRun r = runGame("--headless --level 1 --frames 130 --data-dir " + dir + "/data --script " + dir +
                            "/sample.txt --dump-state " + dir + "/state.json");
  EXPECT_EQ(r.code, 0) << r.out;
  std::ifstream state(dir + "/state.json");
  std::stringstream text;
  text << state.rdbuf();
  // The player walked right from the start at x = 3.5.
  const std::string dump = text.str();
  // The first "x" key in the dump's text is taken as the player's; the 5 added below is the length
  // of the key with its quotes, colon and space, which puts stod on the number.
  const size_t x = dump.find("\"x\": ");
  ASSERT_NE(x, std::string::npos) << dump;
  EXPECT_GT(std::stod(dump.substr(x + 5)), 6.0);
}

}  // namespace
