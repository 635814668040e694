#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/AppendLog.h"
#include "tests/engine/storage/StoreFixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

using AppendLogTest = StoreFixture;

TEST_F(AppendLogTest, RotatesAtTheLimitKeepingWholeLinesAndTheNewestCopies) {
  const fs::path path = fs::path(dir_) / "events.jsonl";
  eng::AppendLog::Options o;
  o.maxBytes = 100;
  o.keepFiles = 2;
  {
    eng::AppendLog log(path.string(), o);
    // 40 lines of 10 bytes (9 + the line break): ten per file, four files' worth.
    for (int i = 0; i < 40; ++i) {
      char line[16];
      std::snprintf(line, sizeof line, "line-%04d", i);
      ASSERT_TRUE(log.append(line));
    }
  }
  // The live file and two copies survive; the oldest ten lines went with the dropped copy.
  EXPECT_FALSE(fs::exists(path.string() + ".3"));
  const auto live = linesOf(path), one = linesOf(path.string() + ".1"), two = linesOf(path.string() + ".2");
  ASSERT_EQ(live.size(), 10u);
  ASSERT_EQ(one.size(), 10u);
  ASSERT_EQ(two.size(), 10u);
  EXPECT_EQ(two.front(), "line-0010");
  EXPECT_EQ(one.front(), "line-0020");
  EXPECT_EQ(live.front(), "line-0030");
  EXPECT_EQ(live.back(), "line-0039");
  for (const auto& p : {path, fs::path(path.string() + ".1"), fs::path(path.string() + ".2")})
    EXPECT_LE(fs::file_size(p), o.maxBytes) << p;
}

TEST_F(AppendLogTest, AppendsAfterWhatAnEarlierRunLeftAndCountsItTowardsTheLimit) {
  const fs::path path = fs::path(dir_) / "events.jsonl";
  writeFile(path, std::string(95, 'x') + "\n");
  eng::AppendLog::Options o;
  o.maxBytes = 100;
  {
    eng::AppendLog log(path.string(), o);
    log.append("fresh");
  }
  EXPECT_EQ(linesOf(path), std::vector<std::string>{"fresh"});
  EXPECT_EQ(linesOf(path.string() + ".1"), std::vector<std::string>{std::string(95, 'x')});
}

TEST_F(AppendLogTest, ALineBreakInsideALineNeverStartsAnotherRecord) {
  const fs::path path = fs::path(dir_) / "events.jsonl";
  {
    eng::AppendLog log(path.string());
    log.append("one\ntwo\r\nthree");
    log.append("four");
  }
  EXPECT_EQ(linesOf(path), (std::vector<std::string>{"one two  three", "four"}));
}

// A FIFO with no reader holds the writer in open() as long as we like: the stand-in for a disk
// that does not answer. The caller's side must go on regardless.
TEST_F(AppendLogTest, AStuckDiskNeverHoldsUpTheCallerAndOverflowIsCountedNotQueuedForever) {
  const fs::path path = fs::path(dir_) / "stuck.jsonl";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  eng::AppendLog::Options o;
  o.maxPending = 50;
  auto log = std::make_unique<eng::AppendLog>(path.string(), o);
  int accepted = 0;
  for (int i = 0; i < 200; ++i) accepted += log->append("event " + std::to_string(i)) ? 1 : 0;
  // The writer took at most one line off the queue before blocking.
  EXPECT_GE(accepted, 50);
  EXPECT_LE(accepted, 51);
  EXPECT_EQ(log->dropped(), static_cast<size_t>(200 - accepted));

  // Now the disk "answers": everything accepted arrives in order.
  const int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  std::string got;
  std::thread reader([&] {
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
  });
  log.reset();
  reader.join();
  ::close(fd);
  std::istringstream in(got);
  int count = 0;
  for (std::string line; std::getline(in, line); ++count) EXPECT_EQ(line, "event " + std::to_string(count));
  EXPECT_EQ(count, accepted);
}

}  // namespace
