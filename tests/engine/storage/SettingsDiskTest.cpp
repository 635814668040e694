#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/StoreFixture.h"

namespace fs = std::filesystem;
using eng::SettingsStore;

namespace {

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A save of 1234 coins, closed cleanly (the main file holds everything).
void writeSave(const std::string& dir) {
  SettingsStore store(dir);
  store.setInt("COINS", 1234);
  store.setString("PLAYER_STATE", "2;14");
}

// A small file system of its own (tmpfs) under the test folder, which can be filled up or made
// read-only. Mounting needs root; elsewhere these tests are skipped.
class SmallDisk : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    disk_ = dir_ + "/disk";
    fs::create_directory(disk_);
    if (::mount("hoplands-test", disk_.c_str(), "tmpfs", 0, "size=512k") != 0)
      GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) ::umount2(disk_.c_str(), MNT_DETACH);
    StoreFixture::TearDown();
  }

  void fill() {
    std::ofstream filler(disk_ + "/filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
  }
  void makeRoom() { fs::remove(disk_ + "/filler"); }
  bool remount(bool readOnly) {
    return ::mount(nullptr, disk_.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), "size=512k") ==
           0;
  }
  std::string diskDb() const { return disk_ + "/settings.db"; }

  std::string disk_;
  bool mounted_ = false;
};

struct FullDisk {
  const char* name;
  bool fullBeforeStart;
};
void PrintTo(const FullDisk& c, std::ostream* os) { *os << c.name; }

class FullDiskTest : public SmallDisk, public ::testing::WithParamInterface<FullDisk> {};

// A full disk is not a damaged file: the save stays, the game goes on from it, the pickups wait in
// memory and reach the file once there is room again.
TEST_P(FullDiskTest, PickupsWaitInMemoryAndAreSavedWhenThereIsRoomAgain) {
  writeSave(disk_);
  std::optional<SettingsStore> store;
  if (!GetParam().fullBeforeStart) store.emplace(disk_);
  fill();
  if (GetParam().fullBeforeStart) store.emplace(disk_);

  for (int i = 0; i < 5; ++i) store->addInt("COINS", 1);
  EXPECT_EQ(store->getInt("COINS"), 1239) << "reads see the waiting writes";
  EXPECT_EQ(store->getString("PLAYER_STATE"), "2;14");
  EXPECT_TRUE(contains(store->saveProblem(), "not being saved")) << store->saveProblem();
  EXPECT_GT(store->unsavedCount(), 0u);
  EXPECT_TRUE(fs::exists(diskDb()));
  EXPECT_TRUE(filesStartingWith("settings.db.corrupt").empty());
  for (const auto& e : fs::directory_iterator(disk_))
    EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();

  makeRoom();
  ASSERT_TRUE(pumpUntilSaved(*store)) << store->saveProblem();
  EXPECT_EQ(store->saveProblem(), "");
  store.reset();
  SettingsStore restarted(disk_);
  EXPECT_EQ(restarted.getInt("COINS"), 1239);
  EXPECT_EQ(restarted.getString("PLAYER_STATE"), "2;14");
}

INSTANTIATE_TEST_SUITE_P(
    Disk, FullDiskTest, ::testing::Values(FullDisk{"FullWhilePlaying", false}, FullDisk{"FullAtStart", true}),
    [](const ::testing::TestParamInfo<FullDisk>& p) { return std::string(p.param.name); });

// Sets or clears the immutable flag, which even root cannot write through.
bool setImmutable(const std::string& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
}

struct ReadOnly {
  const char* name;
  // Makes the save in folder unwritable (true) or writable again (false); false if it cannot.
  std::function<bool(SmallDisk& disk, bool readOnly)> apply;
};
void PrintTo(const ReadOnly& c, std::ostream* os) { *os << c.name; }

class ReadOnlyTest : public SmallDisk, public ::testing::WithParamInterface<ReadOnly> {
 public:
  using SmallDisk::diskDb;
  using SmallDisk::remount;
};

// A save that can be read but not written: the player sees the balance it holds, is told that
// progress is not being saved, and the run's pickups reach the file once it can be written again.
TEST_P(ReadOnlyTest, TheSaveIsReadAndPickupsWaitUntilItCanBeWrittenAgain) {
  writeSave(disk_);
  const std::string before = readFile(diskDb());
  if (!GetParam().apply(*this, true)) GTEST_SKIP() << "cannot make the save read-only here";
  struct Undo {
    ReadOnlyTest* test;
    bool done = false;
    void undo() {
      if (!done) done = test->GetParam().apply(*test, false);
    }
    ~Undo() { undo(); }
  } undo{this};

  std::optional<SettingsStore> store(std::in_place, disk_);
  EXPECT_EQ(store->getInt("COINS"), 1234);
  EXPECT_EQ(store->getString("PLAYER_STATE"), "2;14");
  EXPECT_TRUE(contains(store->saveProblem(), "Read-only")) << store->saveProblem();
  EXPECT_EQ(store->addInt("COINS", 1), 1235);
  store->pump();
  EXPECT_EQ(store->getInt("COINS"), 1235);
  EXPECT_GT(store->unsavedCount(), 0u) << "the pickup is not dropped";
  EXPECT_EQ(readFile(diskDb()), before) << "nothing was written to the file";
  for (const auto& e : fs::directory_iterator(disk_))
    EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();

  undo.undo();
  ASSERT_TRUE(undo.done);
  ASSERT_TRUE(pumpUntilSaved(*store)) << store->saveProblem();
  store.reset();
  SettingsStore restarted(disk_);
  EXPECT_EQ(restarted.getInt("COINS"), 1235);
}

INSTANTIATE_TEST_SUITE_P(
    Disk, ReadOnlyTest,
    ::testing::Values(
        // The whole file system, as on a card mounted read-only: no -shm can be made beside the file.
        ReadOnly{"ReadOnlyFileSystem",
                 [](SmallDisk& d, bool on) { return static_cast<ReadOnlyTest&>(d).remount(on); }},
        // Only the file, in a folder that can still be written.
        ReadOnly{
            "ImmutableFile",
            [](SmallDisk& d, bool on) { return setImmutable(static_cast<ReadOnlyTest&>(d).diskDb(), on); }}),
    [](const ::testing::TestParamInfo<ReadOnly>& p) { return std::string(p.param.name); });

}  // namespace
