#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/StoreFixture.h"

namespace fs = std::filesystem;
using eng::SettingsStore;

namespace {

constexpr int kPage = 4096;

std::string rowKey(int i) { return "key" + std::to_string(1000 + i); }

// A save of `rows` texts, closed cleanly so that the main file holds every row.
void writeSave(const std::string& dir, int rows) {
  SettingsStore store(dir);
  store.setInt("COINS", 1234);
  for (int i = 0; i < rows; ++i) store.setString(rowKey(i), std::string(200, 'v'));
}

void overwrite(const std::string& path, long offset, const std::string& bytes) {
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(offset);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string quickCheck(const std::string& path) {
  sqlite3* db = nullptr;
  // Read-write, so that closing removes the -wal and -shm this look makes.
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  std::string answer = "no answer";
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return answer;
}

struct Damage {
  const char* name;
  int rows;
  std::function<void(const std::string& path)> make;
  int minimumKept;  // rows (besides COINS) that must come through
  bool allKept;
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class SettingsRecoveryTest : public StoreFixture, public ::testing::WithParamInterface<Damage> {};

TEST_P(SettingsRecoveryTest, EveryRowThatStillReadsIsCopiedBeforeTheFileIsSetAside) {
  const Damage& d = GetParam();
  writeSave(dir_, d.rows);
  ASSERT_FALSE(fs::exists(dbPath() + "-wal")) << "the fixture needs every row in the main file";
  d.make(dbPath());
  ASSERT_NE(quickCheck(dbPath()), "ok") << "the fixture must fail the check";

  int kept = 0;
  {
    SettingsStore store(dir_);
    EXPECT_EQ(store.saveProblem(), "");
    ASSERT_EQ(filesStartingWith("settings.db.corrupt-").size(), 1u) << "the damaged file is still set aside";
    for (int i = 0; i < d.rows; ++i)
      if (store.getString(rowKey(i)) == std::string(200, 'v')) ++kept;
    if (d.allKept) {
      EXPECT_EQ(store.getInt("COINS"), 1234);
    }
  }
  EXPECT_GE(kept, d.minimumKept);
  if (d.allKept) {
    EXPECT_EQ(kept, d.rows);
  }

  // The rows are in the fresh file for good, not only in memory.
  SettingsStore reopened(dir_);
  int keptAfterRestart = 0;
  for (int i = 0; i < d.rows; ++i) keptAfterRestart += reopened.getString(rowKey(i)) == std::string(200, 'v');
  EXPECT_EQ(keptAfterRestart, kept);
  EXPECT_EQ(quickCheck(dbPath()), "ok");
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsRecoveryTest,
    ::testing::Values(
        // Page 2 is the table's only page: its count of fragmented bytes (header byte 7) and the
        // high byte of its first free block no longer add up, yet every cell is still where its
        // pointer says.
        Damage{"FlippedBytesInTheOnlyPage", 10,
               [](const std::string& path) { overwrite(path, kPage + 7, std::string(1, '\x3c')); }, 10, true},
        // With many rows the table spans pages; one leaf page in the middle is overwritten. The rows
        // before it and after it are read from both ends.
        Damage{"OneLeafPageDestroyed", 400,
               [](const std::string& path) { overwrite(path, 12L * kPage, std::string(kPage, '\xA5')); }, 340,
               false}),
    [](const ::testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

}  // namespace
