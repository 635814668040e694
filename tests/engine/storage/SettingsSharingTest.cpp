#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/StoreFixture.h"

using eng::SettingsStore;

namespace {

// Another program (a backup tool, a settings editor) with its own connection to the file.
struct OtherProgram {
  sqlite3* db = nullptr;
  explicit OtherProgram(const std::string& path) { sqlite3_open(path.c_str(), &db); }
  ~OtherProgram() { sqlite3_close(db); }
  int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

struct LockRelease {
  const char* name;
  bool throughClose;  // the waiting writes go out at exit rather than through the frame loop
};
void PrintTo(const LockRelease& c, std::ostream* os) { *os << c.name; }

class HeldWriteLockTest : public StoreFixture, public ::testing::WithParamInterface<LockRelease> {};

// While another program holds the write lock, pickups neither stall the frame nor get lost: they
// wait in memory, read back at once, and are written in one go when the lock is let go.
TEST_P(HeldWriteLockTest, PickupsDoNotWaitForTheLockAndAreWrittenAfterIt) {
  {
    SettingsStore seed(dir_);
    seed.setInt("COINS", 100);
  }
  SettingsStore store(dir_);
  OtherProgram other(dbPath());
  ASSERT_EQ(other.exec("BEGIN IMMEDIATE; INSERT INTO settings VALUES('OTHER', 1)"), SQLITE_OK);

  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) store.addInt("COINS", 1);
  store.setString("PLAYER_STATE", "2;14");
  store.pump();
  const auto spent = std::chrono::steady_clock::now() - start;
  // Waiting for the lock even once would take the whole of SQLite's busy wait; twenty pickups
  // and a pump that never wait take microseconds.
  EXPECT_LT(spent, std::chrono::milliseconds(1500)) << "a store call waited for the lock";
  EXPECT_EQ(store.getInt("COINS"), 120) << "reads see the waiting writes";
  EXPECT_EQ(store.getString("PLAYER_STATE"), "2;14");
  EXPECT_EQ(store.unsavedCount(), 2u);
  EXPECT_NE(store.saveProblem(), "");

  ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
  if (GetParam().throughClose) {
    store.close();
  } else {
    ASSERT_TRUE(pumpUntilSaved(store));
    EXPECT_EQ(store.saveProblem(), "");
    store.close();
  }
  SettingsStore restarted(dir_);
  EXPECT_EQ(restarted.getInt("COINS"), 120);
  EXPECT_EQ(restarted.getString("PLAYER_STATE"), "2;14");
  EXPECT_EQ(restarted.getInt("OTHER"), 1) << "the other program's own write is not overwritten";
}

INSTANTIATE_TEST_SUITE_P(Lock, HeldWriteLockTest,
                         ::testing::Values(LockRelease{"RetriedByTheFrameLoop", false},
                                           LockRelease{"WrittenAtExit", true}),
                         [](const ::testing::TestParamInfo<LockRelease>& p) {
                           return std::string(p.param.name);
                         });

// Two games on one data folder: the second reads the save, says so, and writes nothing, so the
// first one's pickups (each a read then a write) are never lost.
TEST(SettingsSharing, ASecondGameOnTheSameFolderSavesNothingAndTheFirstLosesNothing) {
  std::string pattern = (std::filesystem::temp_directory_path() / "hoplands-sharing-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string dir = pattern;

  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    // The first game: picks up a coin, lets the second game start, then picks up 50 more.
    SettingsStore store(dir);
    store.setInt("COINS", 100);
    char c = 'r';
    if (write(ready[1], &c, 1) != 1 || read(go[0], &c, 1) != 1) _exit(2);
    for (int i = 0; i < 50; ++i) store.addInt("COINS", 1);
    store.close();
    _exit(store.getInt("COINS") == 150 ? 0 : 3);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  {
    SettingsStore second(dir);
    EXPECT_EQ(second.getInt("COINS"), 100) << "the second game still shows the save";
    EXPECT_NE(second.saveProblem().find("Another game"), std::string::npos) << second.saveProblem();
    EXPECT_EQ(second.databasePath(), "") << "it opened nothing to write to";
    for (int i = 0; i < 30; ++i) second.addInt("COINS", 1);  // its pickups would be lost writes
    ASSERT_EQ(write(go[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  {
    SettingsStore after(dir);
    EXPECT_EQ(after.getInt("COINS"), 150);
    EXPECT_EQ(after.saveProblem(), "") << "once the first game has gone, the folder is free again";
  }
  for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
