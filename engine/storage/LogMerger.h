#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace eng::storage {

// Merges a database's write-ahead log into the file on a thread of its own, with its own
// connection, so that the copy and its fsync (tens of milliseconds on a slow disk) never land in a
// frame. A passive merge: the game's writes go on meanwhile. Where there are no threads, the merge
// runs at once.
class LogMerger {
 public:
  LogMerger() = default;
  ~LogMerger() { wait(); }
  LogMerger(const LogMerger&) = delete;
  LogMerger& operator=(const LogMerger&) = delete;

  // Starts a merge of path's log unless one is still running. Returns whether one was started.
  bool start(const std::string& path);
  bool running() const { return thread_.joinable() && !done_->load(std::memory_order_acquire); }
  // Waits for a running merge to end.
  void wait();
  // How many merges have ended (for tests and benchmarks).
  int finished() const { return finished_->load(std::memory_order_acquire); }

 private:
  std::thread thread_;
  std::shared_ptr<std::atomic<bool>> done_ = std::make_shared<std::atomic<bool>>(true);
  std::shared_ptr<std::atomic<int>> finished_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace eng::storage
