#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/storage/SettingsStore.h"
#include "tests/app/GameProcess.h"

namespace fs = std::filesystem;
using eng::SettingsStore;

namespace {

std::string freshFolder(const std::string& name) {
  const std::string dir = ::testing::TempDir() + "/saved_" + std::to_string(getpid()) + "_" + name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The scripted tour of level 1, which bumps one coin block; the saved keys are dumped at the end.
GameRun playTour(const std::string& dir) {
  return runGame("--headless --data-dir " + dir + " --level 1 --frames 1500 --script " +
                     std::string(HOPLANDS_TEST_DATA) + "/level/level1_tour.txt --dump-state " + dir +
                     "/d.json",
                 "2>&1 >/dev/null");
}

nlohmann::json prefsOf(const std::string& dir) {
  std::ifstream in(dir + "/d.json");
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  return j.is_object() ? j["prefs"] : nlohmann::json();
}

struct Balance {
  const char* name;
  std::function<void(SettingsStore&)> seed;
  int32_t coinsAfter;
  const char* keptText;  // what the side key holds afterwards; null: no side key
};
void PrintTo(const Balance& b, std::ostream* os) { *os << b.name; }

class SavedBalance : public ::testing::TestWithParam<Balance> {};

// The coin of the tour lands on the saved balance the way the player's save holds it.
TEST_P(SavedBalance, TheTourCoinLandsOnTheSavedBalance) {
  const Balance& b = GetParam();
  const std::string dir = freshFolder(b.name);
  {
    SettingsStore store(dir);
    b.seed(store);
  }
  const GameRun run = playTour(dir);
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(prefsOf(dir)["COINS"], b.coinsAfter);

  // A clean exit merges the log: settings.db alone is the whole save.
  EXPECT_FALSE(fs::exists(dir + "/settings.db-wal"));
  EXPECT_FALSE(fs::exists(dir + "/settings.db-shm"));
  SettingsStore after(dir);
  EXPECT_EQ(after.getInt("COINS"), b.coinsAfter);
  if (b.keptText != nullptr) {
    EXPECT_EQ(after.getString("COINS.unreadable"), b.keptText);
  } else {
    EXPECT_FALSE(after.hasKey("COINS.unreadable"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Coins, SavedBalance,
    ::testing::Values(
        Balance{"Ordinary", [](SettingsStore& s) { s.setInt("COINS", 1234); }, 1235, nullptr},
        // One more coin at the top of the range stays at the top instead of wrapping.
        Balance{"AtTheTop", [](SettingsStore& s) { s.setInt("COINS", INT32_MAX); }, INT32_MAX, nullptr},
        // A text where the number belongs is kept under a side key, not overwritten.
        Balance{"NotANumber", [](SettingsStore& s) { s.setString("COINS", "lots"); }, 1, "lots"}),
    [](const ::testing::TestParamInfo<Balance>& p) { return std::string(p.param.name); });

// While one game holds the data folder, a second one started on it plays but saves nothing.
TEST(SavedState, ASecondGameOnAFolderInUseSavesNothing) {
  const std::string dir = freshFolder("shared");
  SettingsStore first(dir);
  first.setInt("COINS", 40);
  const GameRun run = playTour(dir);
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("another game is using"), std::string::npos) << run.out;
  EXPECT_EQ(prefsOf(dir)["COINS"], 41) << "the second game counts its coin in memory";
  EXPECT_EQ(first.getInt("COINS"), 40);
  first.close();
  SettingsStore after(dir);
  EXPECT_EQ(after.getInt("COINS"), 40) << "nothing of the second game reached the file";
}

}  // namespace
