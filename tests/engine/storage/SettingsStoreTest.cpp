/*
 * Checks a key-value settings store largely by what it leaves on disk: a typical test writes
 * through one store, lets it close, then opens another on the same folder and compares. The
 * fixture gives each test a fresh dir_, and dbPath() names the database file in it, so a test can
 * plant, damage or read that file directly. Only one store at a time may save to a folder, which
 * is why inner scopes and close() calls end one store before the next opens. Two tests fork a
 * child that dies by SIGKILL while it owns the store, and the parent reaps it before opening the
 * folder. The damage cases run one shared test body over several ways of spoiling the file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/StoreFixture.h"

namespace fs = std::filesystem;
using eng::SettingsStore;
using Kind = SettingsStore::ValueKind;

namespace {

using SettingsStoreTest = StoreFixture;

TEST_F(SettingsStoreTest, AbsentKeysReadAsDefaultsAndZeroIsNotAbsent) {
  SettingsStore store(dir_);
  EXPECT_FALSE(store.isInMemory());
  EXPECT_EQ(store.databasePath(), dbPath());

  EXPECT_EQ(store.getInt("COINS"), 0);
  EXPECT_EQ(store.getString("PLAYER_STATE"), "");
  // Runs after the two reads above on purpose: reading an absent key must not create it.
  EXPECT_FALSE(store.hasKey("COINS"));
  EXPECT_EQ(store.kindOf("COINS"), Kind::Absent);
  EXPECT_TRUE(store.allEntries().empty());

  // A written 0 or "" reads the same as an absent key, but the key now exists.
  store.setInt("COINS", 0);
  store.setString("PLAYER_STATE", "");
  EXPECT_TRUE(store.hasKey("COINS"));
  EXPECT_TRUE(store.hasKey("PLAYER_STATE"));
  EXPECT_EQ(store.kindOf("PLAYER_STATE"), Kind::String);
  EXPECT_FALSE(store.hasKey("coins")) << "keys are case-sensitive";
}

TEST_F(SettingsStoreTest, ValuesSurviveClosingAndReopening) {
  struct IntCase {
    std::string key;
    int32_t value;
  };
  struct TextCase {
    std::string key;
    std::string text;
  };
  // Covers both ends of the int32_t range and the empty string, which is a legal key.
  const std::vector<IntCase> ints = {{"COINS", 1234},    {"GEMS", -5},   {"MIN", INT32_MIN},
                                     {"MAX", INT32_MAX}, {"STARS12", 3}, {"", 7}};
  // The explicit length 3 keeps the NUL inside the value; without it the std::string constructor
  // would stop after "a".
  const std::vector<TextCase> texts = {
      {"PLAYER_STATE", "2;14"},
      {"_timer", "Standby"},
      {"multiline", "line one\nline two"},
      {"unicode \xC3\xA9", "caf\xC3\xA9 \xE2\x98\x85"},
      {"with\0nul", std::string("a\0b", 3)},
      // Keys and values go in as bound parameters, never as SQL.
      {"x'); DROP TABLE settings; --", "'; DELETE FROM settings; --"},
  };
  {
    // The inner scope destroys this store before the next one opens, so the values below come from
    // the file and not from memory.
    SettingsStore store(dir_);
    for (const auto& c : ints) store.setInt(c.key, c.value);
    for (const auto& c : texts) store.setString(c.key, c.text);
    store.setInt("COINS", 99);  // the last write wins
  }
  SettingsStore store(dir_);
  EXPECT_EQ(store.getInt("COINS"), 99);
  for (const auto& c : ints) {
    // COINS was overwritten with 99 after the loop, so its listed 1234 no longer applies.
    if (c.key == "COINS") continue;
    EXPECT_EQ(store.getInt(c.key), c.value) << "key '" << c.key << "'";
    EXPECT_EQ(store.kindOf(c.key), Kind::Int) << c.key;
  }
  for (const auto& c : texts) {
    EXPECT_EQ(store.getString(c.key), c.text) << "key '" << c.key << "'";
    EXPECT_EQ(store.kindOf(c.key), Kind::String) << c.key;
  }
  // Six integers and six texts make 12 entries; writing COINS twice must not add a thirteenth.
  EXPECT_EQ(store.allEntries().size(), ints.size() + texts.size());
}

// A key holds one value of one kind. A read of the other kind gives 0 or "" without converting or
// changing what is stored, and a write of the other kind replaces both value and kind.
TEST_F(SettingsStoreTest, ReadingTheOtherKindGivesTheAbsentValue) {
  SettingsStore store(dir_);
  store.setInt("n", 42);
  store.setString("s", "12");
  EXPECT_EQ(store.getString("n"), "") << "an integer key read as text";
  EXPECT_EQ(store.getInt("s"), 0) << "a numeric-looking text is not converted";
  EXPECT_EQ(store.getInt("n"), 42) << "a mismatched read leaves the value alone";
  EXPECT_EQ(store.getString("s"), "12");

  // The last write decides the kind.
  store.setString("n", "now text");
  EXPECT_EQ(store.kindOf("n"), Kind::String);
  EXPECT_EQ(store.getInt("n"), 0);
  store.setInt("s", 5);
  EXPECT_EQ(store.kindOf("s"), Kind::Int);
  EXPECT_EQ(store.getString("s"), "");
  EXPECT_EQ(store.getInt("s"), 5);
}

TEST_F(SettingsStoreTest, EntriesListEveryKeySortedWithIntegersAsDecimalText) {
  SettingsStore store(dir_);
  store.setInt("STARS5", 3);
  store.setString("PLAYER_STATE", "2;14");
  store.setInt("COINS", -17);
  // The keys were written as STARS5, PLAYER_STATE, COINS, so this order can only come from
  // sorting.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"COINS", "-17"}, {"PLAYER_STATE", "2;14"}, {"STARS5", "3"}};
  EXPECT_EQ(store.allEntries(), expected);

  // The typed list has the same order, so indexes 0, 1 and 2 are COINS, PLAYER_STATE and STARS5.
  const auto typed = store.allTypedEntries();
  ASSERT_EQ(typed.size(), 3u);
  EXPECT_EQ(typed[0].kind, Kind::Int);
  EXPECT_EQ(typed[1].kind, Kind::String);
  EXPECT_EQ(typed[2].kind, Kind::Int);
}

TEST_F(SettingsStoreTest, ASecondStoreOnAFolderInUseReadsItButSavesNothing) {
  // Two handles on one folder in one process are two games as far as the folder is concerned.
  SettingsStore first(dir_);
  first.setInt("GEMS", 250);
  first.setString("_timer", "12:00:00");
  {
    // Opened while the first store is still alive, which is what makes the folder count as in use.
    SettingsStore second(dir_);
    EXPECT_EQ(second.getInt("GEMS"), 250) << "what the folder holds is still read";
    EXPECT_EQ(second.getString("_timer"), "12:00:00");
    EXPECT_NE(second.saveProblem().find("Another game"), std::string::npos) << second.saveProblem();
    EXPECT_EQ(second.databasePath(), "");
    // Differs from the first store's 250, so a write that leaked into the file would show up in
    // the last check.
    second.setInt("GEMS", 50);
    EXPECT_EQ(second.getInt("GEMS"), 50) << "its own writes read back for the rest of its run";
  }
  EXPECT_EQ(first.saveProblem(), "");
  // Must come before the next open, or that store would also find the folder in use and report a
  // problem.
  first.close();
  SettingsStore later(dir_);
  EXPECT_EQ(later.getInt("GEMS"), 250) << "the second store wrote nothing";
  EXPECT_EQ(later.saveProblem(), "");
}

// A process killed with SIGKILL straight after setInt() returns keeps that write.
TEST_F(SettingsStoreTest, WriteSurvivesSigkillRightAfterItReturns) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SettingsStore store(dir_);
    for (int i = 1; i <= 300; ++i) {
      store.setInt("COINS", i);
      store.setString("PLAYER_STATE", "2;" + std::to_string(i));
    }
    // SIGKILL cannot be caught, so no destructor or close() runs in the child. Whatever the parent
    // finds was put on disk by the set calls themselves.
    raise(SIGKILL);
    _exit(1);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  // SQLite normally removes the -wal file when the last connection closes, so finding it shows
  // there was no orderly close. This has to be checked before the parent opens a store, which may
  // clear the log.
  ASSERT_TRUE(fs::exists(dbPath() + "-wal"))
      << "the killed writer leaves its log for the next open to recover";

  SettingsStore store(dir_);
  EXPECT_EQ(store.getInt("COINS"), 300);
  EXPECT_EQ(store.getString("PLAYER_STATE"), "2;300");
  EXPECT_TRUE(filesStartingWith("settings.db.corrupt").empty());
  // The trailing dot matters: it matches names that extend the log's name, but not the live
  // "settings.db-wal" that the open store may be using.
  EXPECT_TRUE(filesStartingWith("settings.db-wal.").empty())
      << "no safety copy is left behind after a good open";
}

// Killed from outside at an arbitrary moment while writing: every write the child
// reported as done is there, and the file is still a sound database.
TEST_F(SettingsStoreTest, WritesReportedDoneSurviveAKillInTheMiddleOfWriting) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // With the read end held only by the parent, the child's writes stop succeeding once the
    // parent closes it.
    close(pipeFds[0]);
    SettingsStore store(dir_);
    for (int32_t i = 1;; ++i) {
      // The order is the point of the test: a number goes into the pipe only after setInt() has
      // returned for it.
      store.setInt("COINS", i);
      if (write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
    }
  }
  // If the parent kept its own copy of the write end, read() would block forever after an early
  // death of the child instead of reporting end of file.
  close(pipeFds[1]);
  // The writer never stops by itself: make sure it dies even if an assertion returns early.
  struct Reaper {
    pid_t pid;
    int fd;
    bool reaped = false;
    // Runs once by hand before the folder is reopened and again from the destructor, where the
    // flag makes it do nothing. Waiting for the child ensures it is gone, along with its hold on
    // the folder.
    void reap() {
      if (reaped) return;
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      close(fd);
      reaped = true;
    }
    ~Reaper() { reap(); }
  } reaper{child, pipeFds[0]};

  int32_t acknowledged = 0;
  // The child sends 1, 2, 3 and so on, four bytes each, so the 200th read yields 200. A failed
  // assertion returns from the test, and the Reaper's destructor then ends the child.
  for (int n = 0; n < 200; ++n)
    ASSERT_EQ(read(pipeFds[0], &acknowledged, sizeof acknowledged),
              static_cast<ssize_t>(sizeof acknowledged));
  reaper.reap();
  ASSERT_EQ(acknowledged, 200);

  SettingsStore store(dir_);
  // Not an equality: the child runs ahead of the reader, so when 200 has been read the file may
  // already hold, say, 350.
  EXPECT_GE(store.getInt("COINS"), acknowledged);
  EXPECT_TRUE(filesStartingWith("settings.db.corrupt").empty()) << "a kill must never damage the file";
}

// Ways a settings file can be unusable; each is set aside and replaced by a fresh store holding
// only what could still be read out of it.
struct Damage {
  // Also becomes the last part of the test name, so it may hold only characters that googletest
  // accepts there.
  const char* name;
  // Called before the store under test opens; it must leave a file at dbPath.
  std::function<void(const std::string& dbPath)> make;
};

// googletest finds this by argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Damage& damage, std::ostream* os) { *os << damage.name; }

class SettingsStoreDamageTest : public SettingsStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(SettingsStoreDamageTest, DamagedFileIsKeptAsideAndStoreKeepsOnlyWhatStillReads) {
  GetParam().make(dbPath());
  ASSERT_TRUE(fs::exists(dbPath()));
  // Taken before the store opens, because opening moves the damaged file away.
  const std::string damagedBytes = readFile(dbPath());

  SettingsStore store(dir_);
  EXPECT_FALSE(store.isInMemory());
  EXPECT_EQ(store.databasePath(), dbPath());
  // Only the scribbled database had rows of ours; whatever of them survived is exactly as written.
  for (const auto& [key, text] : store.allEntries()) {
    EXPECT_EQ(key.rfind("key", 0), 0u) << key;
    EXPECT_EQ(text, std::string(200, 'v')) << key;
  }
  EXPECT_EQ(store.saveProblem(), "");
  // The text file contains "COINS=100", yet it must read as 0: foreign text is not parsed for
  // values.
  EXPECT_EQ(store.getInt("COINS"), 0);
  store.setInt("COINS", 7);
  EXPECT_EQ(store.getInt("COINS"), 7);

  const auto aside = filesStartingWith("settings.db.corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readFile(fs::path(dir_) / aside[0]), damagedBytes) << "the damaged file is kept byte for byte";

  // Frees the folder so that the next store can open the file for itself.
  store.close();
  SettingsStore reopened(dir_);
  EXPECT_EQ(reopened.getInt("COINS"), 7) << "the fresh store is a real, persistent one";
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsStoreDamageTest,
    ::testing::Values(Damage{"Garbage",
                             [](const std::string& path) {
                               std::string bytes;
                               // A fixed pattern, so every run sees the same bytes: it starts 0,
                               // 138, 25 and repeats after 251, and does not begin with SQLite's
                               // header text.
                               for (int i = 0; i < 5000; ++i)
                                 bytes.push_back(static_cast<char>((i * 7919) % 251));
                               std::ofstream(path, std::ios::binary) << bytes;
                             }},
                      Damage{"TextFile",
                             [](const std::string& path) { std::ofstream(path) << "COINS=100\nGEMS=20\n"; }},
                      Damage{"DamagedPages",
                             [](const std::string& path) {
                               {
                                 SettingsStore store(fs::path(path).parent_path().string());
                                 // 400 values of 200 bytes are 80,000 bytes, far more than the
                                 // scribble below covers, so part of the data stays untouched.
                                 for (int i = 0; i < 400; ++i)
                                   store.setString("key" + std::to_string(i), std::string(200, 'v'));
                               }
                               // The store left everything checkpointed into the main file; scribble over
                               // its interior pages but keep the header so it still looks like a database.
                               std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
                               // Overwrites 16,384 bytes from offset 4196 up to 20,580. Opening
                               // with both in and out keeps the existing content; out alone would
                               // truncate the file.
                               f.seekp(4096 + 100);
                               for (int i = 0; i < 4096 * 4; ++i) f.put(static_cast<char>(0xA5 ^ i));
                             }},
                      Damage{"ForeignDatabase",
                             [](const std::string& path) {
                               // A sound SQLite file, but not ours: a "settings" table of another shape.
                               sqlite3* db = nullptr;
                               sqlite3_open(path.c_str(), &db);
                               sqlite3_exec(db, "CREATE TABLE settings(name TEXT, data BLOB)", nullptr,
                                            nullptr, nullptr);
                               sqlite3_close(db);
                             }}),
    [](const ::testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

TEST_F(SettingsStoreTest, CompanionFilesMoveWithTheDamagedFile) {
  writeFile(dbPath(), std::string(3000, 'x'));
  writeFile(dbPath() + "-wal", std::string(500, 'w'));
  writeFile(dbPath() + "-journal", std::string(500, 'j'));
  {
    SettingsStore store(dir_);
    EXPECT_FALSE(store.isInMemory());
    EXPECT_EQ(store.getInt("COINS"), 0);
  }
  const auto aside = filesStartingWith("settings.db.corrupt-");
  ASSERT_EQ(aside.size(), 3u);
  std::string base;
  // The copy without a companion suffix is the database itself. The others must have that same
  // name plus their suffix, so the set stays recognisable as one.
  for (const auto& name : aside)
    if (name.find("-wal") == std::string::npos && name.find("-journal") == std::string::npos) base = name;
  ASSERT_FALSE(base.empty());
  EXPECT_EQ(readFile(fs::path(dir_) / (base + "-wal")), std::string(500, 'w'));
  EXPECT_EQ(readFile(fs::path(dir_) / (base + "-journal")), std::string(500, 'j'));
  // SQLite looks for a rollback journal under this name, so one left behind would be paired with
  // the fresh database.
  EXPECT_FALSE(fs::exists(dbPath() + "-journal"));
}

TEST_F(SettingsStoreTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
  // Twice in the same second: the second copy must get a name of its own.
  for (int round = 0; round < 3; ++round) {
    // Replaces the sound database left by the previous round, whose store was destroyed at the end
    // of its iteration.
    writeFile(dbPath(), "not a database, round " + std::to_string(round) + std::string(600, '#'));
    SettingsStore store(dir_);
    EXPECT_FALSE(store.isInMemory());
  }
  EXPECT_EQ(filesStartingWith("settings.db.corrupt-").size(), 3u);
}

TEST_F(SettingsStoreTest, UnusableFolderFallsBackToMemory) {
  // A plain file where the folder should be: nothing can be created there.
  const std::string notAFolder = (fs::path(dir_) / "occupied").string();
  writeFile(notAFolder, "x");
  SettingsStore store(notAFolder);
  EXPECT_TRUE(store.isInMemory());
  EXPECT_EQ(store.databasePath(), "");
  store.setInt("COINS", 3);
  store.setString("PLAYER_STATE", "1;1");
  EXPECT_EQ(store.getInt("COINS"), 3);
  EXPECT_EQ(store.getString("PLAYER_STATE"), "1;1");
  // The file in the way must be left exactly as it was.
  EXPECT_EQ(readFile(notAFolder), "x");
}

TEST_F(SettingsStoreTest, MissingFolderIsCreated) {
  // Neither "a" nor "b" exists, so the parent has to be created as well.
  const std::string nested = (fs::path(dir_) / "a" / "b").string();
  SettingsStore store(nested);
  EXPECT_FALSE(store.isInMemory());
  store.setInt("GEMS", 1);
  EXPECT_TRUE(fs::exists(fs::path(nested) / "settings.db"));
}

TEST_F(SettingsStoreTest, ProcessWideStoreCanBeRetargetedWithoutInvalidatingReferences) {
  const std::string first = (fs::path(dir_) / "first").string();
  const std::string second = (fs::path(dir_) / "second").string();
  SettingsStore& held = SettingsStore::open(first);
  EXPECT_EQ(&held, &SettingsStore::instance());
  held.setInt("COINS", 11);

  SettingsStore::open(second);
  // The new folder has no COINS yet, so 0 shows that the old folder's 11 was not carried over.
  EXPECT_EQ(held.getInt("COINS"), 0) << "the held reference follows the new folder";
  SettingsStore::instance().setInt("COINS", 22);

  SettingsStore::open(first);
  // Getting 11 back shows that the first folder kept its value through the switch and that 22 went
  // only to the second.
  EXPECT_EQ(held.getInt("COINS"), 11);
  SettingsStore::open(std::string());  // leave nothing pointing into the temporary folder
}

TEST_F(SettingsStoreTest, DefaultDataDirIsTheUsersFolderForTheApplication) {
  const char* old = getenv("XDG_DATA_HOME");
  // Copied because setenv() may invalidate the pointer from getenv(). After that, old only tells
  // an unset variable from an empty one.
  const std::string saved = old != nullptr ? old : "";
  setenv("XDG_DATA_HOME", dir_.c_str(), 1);
  const std::string folder = SettingsStore::defaultDataDir("someorg", "someapp");
  // Restored before the checks, since the environment is shared by all tests in the process.
  if (old != nullptr)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");

  // The returned path ends in a slash, and the call has already created the folder.
  EXPECT_EQ(folder, (fs::path(dir_) / "someorg" / "someapp").string() + "/");
  EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace
