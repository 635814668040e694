#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Saturating.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/StoreFixture.h"

namespace fs = std::filesystem;
using eng::SettingsStore;

namespace {

using SettingsBalanceTest = StoreFixture;

TEST_F(SettingsBalanceTest, BalancesStopAtTheirLimitsAndTheStoredValueSaysSoAfterARestart) {
  struct Case {
    int32_t start;
    int32_t delta;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {INT32_MAX, 1, INT32_MAX},
      {INT32_MAX - 1, 5, INT32_MAX},
      {INT32_MAX - 5, 5, INT32_MAX},
      {INT32_MIN, -1, INT32_MIN},
      {INT32_MIN + 2, -250, INT32_MIN},
      {100, -250, -150},
      {-5, 3, -2},
      {INT32_MAX, INT32_MIN, -1},
      {0, 0, 0},
  };
  {
    SettingsStore store(dir_);
    for (size_t i = 0; i < cases.size(); ++i) {
      const std::string key = "POINTS" + std::to_string(i + 1);
      store.setInt(key, cases[i].start);
      EXPECT_EQ(store.addInt(key, cases[i].delta), cases[i].expected) << key;
      EXPECT_EQ(eng::addSaturating(cases[i].start, cases[i].delta), cases[i].expected) << key;
    }
  }
  SettingsStore restarted(dir_);
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(restarted.getInt("POINTS" + std::to_string(i + 1)), cases[i].expected) << i;
}

TEST_F(SettingsBalanceTest, ATextWhereTheBalanceBelongsIsKeptUnderASideKeyOfItsOwn) {
  {
    SettingsStore store(dir_);
    store.setString("GEMS", "twelve");
    EXPECT_EQ(store.addInt("GEMS", 5), 5);
    store.setString("GEMS", "again");  // an outside edit once more
    EXPECT_EQ(store.addInt("GEMS", 2), 2);
    EXPECT_EQ(store.addInt("GEMS", 2), 4) << "a number again: counted on as usual";
    store.setInt("COINS", 7);
    EXPECT_EQ(store.addInt("COINS", 1), 8);
  }
  SettingsStore restarted(dir_);
  EXPECT_EQ(restarted.getInt("GEMS"), 4);
  EXPECT_EQ(restarted.getString("GEMS.unreadable"), "twelve");
  EXPECT_EQ(restarted.getString("GEMS.unreadable2"), "again") << "an earlier copy is never overwritten";
  EXPECT_FALSE(restarted.hasKey("GEMS.unreadable3"));
  EXPECT_FALSE(restarted.hasKey("COINS.unreadable"));
}

struct Backup {
  const char* name;
  bool closeFirst;  // at exit; otherwise while running, as when sent to the background
};

class SettingsCheckpointTest : public StoreFixture, public ::testing::WithParamInterface<Backup> {};

// A backup that copies settings.db alone holds the latest progress.
TEST_P(SettingsCheckpointTest, SettingsDbAloneHoldsTheLatestProgress) {
  std::optional<SettingsStore> store(std::in_place, dir_);
  for (int i = 1; i <= 50; ++i) store->setInt("COINS", i);
  store->setString("PLAYER_STATE", "2;14");
  if (GetParam().closeFirst) {
    store->close();
    EXPECT_FALSE(fs::exists(dbPath() + "-wal")) << "the log is merged and gone";
    EXPECT_FALSE(fs::exists(dbPath() + "-shm"));
  } else {
    store->checkpoint();
  }
  const std::string backup = dir_ + "/backup";
  fs::create_directory(backup);
  fs::copy_file(dbPath(), backup + "/settings.db");
  store->setInt("GEMS", 3);  // still saving after the checkpoint
  store.reset();

  SettingsStore restored(backup);
  EXPECT_EQ(restored.getInt("COINS"), 50);
  EXPECT_EQ(restored.getString("PLAYER_STATE"), "2;14");
  if (!GetParam().closeFirst) {
    SettingsStore reopened(dir_);
    EXPECT_EQ(reopened.getInt("GEMS"), 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Backups, SettingsCheckpointTest,
                         ::testing::Values(Backup{"AtExit", true}, Backup{"WhenSentToTheBackground", false}),
                         [](const ::testing::TestParamInfo<Backup>& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// COINS as the main file alone holds it (the log beside it left unread), as a backup of that file
// would see it; -1 when it cannot be read.
int coinsInTheMainFile(const std::string& path) {
  sqlite3* db = nullptr;
  int coins = -1;
  const std::string uri = "file:" + path + "?immutable=1";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'COINS'", -1, &stmt, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      coins = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return coins;
}

// A long run of pickups grows the log; it is merged into settings.db beside the game's writes
// (not inside them), and not one pickup is lost on the way.
TEST_F(SettingsBalanceTest, ALongRunOfPickupsIsMergedIntoTheFileWhilePlayingAndNoneIsLost) {
  SettingsStore store(dir_);
  const int pickups = 1500;
  for (int i = 0; i < pickups; ++i) store.addInt("COINS", 1);
  EXPECT_EQ(store.getInt("COINS"), pickups);

  // The merges run on their own thread: give them time, far more than they need.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The first merge starts when the log reaches its size; where its copy ends depends on how far the
  // pickups had got by then, so any of them in the main file shows that it ran.
  while (coinsInTheMainFile(dbPath()) <= 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_GT(coinsInTheMainFile(dbPath()), 0) << "the log was never merged while the game ran";

  store.close();
  EXPECT_EQ(coinsInTheMainFile(dbPath()), pickups);
  SettingsStore restarted(dir_);
  EXPECT_EQ(restarted.getInt("COINS"), pickups);
}

}  // namespace
