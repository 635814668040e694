#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/GameProcess.h"

namespace {

namespace fs = std::filesystem;

std::string freshDir(const std::string& name) {
  const std::string dir = ::testing::TempDir() + "/menu_run_" + name + "_" + std::to_string(getpid());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

nlohmann::json dumpOf(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// The menu is the front door; --level still goes straight into the level.
TEST(MenuRun, TheGameStartsInTheMenuUnlessALevelIsGiven) {
  struct Case {
    const char* args;
    const char* scene;
  } cases[] = {{"", "MenuScene"}, {"--level 1", "GameScene"}, {"--level 30", "GameScene"}};
  for (const Case& c : cases) {
    const std::string dir = freshDir("start");
    const GameRun run =
        runGame("--headless --frames 5 --data-dir " + dir + " " + c.args + " --dump-state " + dir + "/d.json",
                "2>/dev/null >/dev/null");
    ASSERT_EQ(run.code, 0) << c.args;
    const nlohmann::json j = dumpOf(dir + "/d.json");
    ASSERT_TRUE(j.is_object()) << c.args;
    EXPECT_EQ(j["scene"], c.scene) << c.args;
  }
}

}  // namespace
