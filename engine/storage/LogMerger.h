#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace eng::storage {

// Merges a database's write-ahead log into the file on a thread of its own, with its own
// connection, so that the copy and its fsync (tens of milliseconds on a slow disk) never land in a
// frame. A passive merge: the game's writes go on meanwhile. Where there are no threads, the merge
// runs at once. A merge that a commit got in the way of is tried again until the whole log is in
// the file, so the file catches up as soon as the game pauses between writes.
class LogMerger {
 public:
  LogMerger() = default;
  ~LogMerger() { wait(); }
  LogMerger(const LogMerger&) = delete;
  LogMerger& operator=(const LogMerger&) = delete;

  // Starts a merge of path's log unless one is still running. Returns whether one was started.
  bool start(const std::string& path);
  bool running() const { return thread_.joinable() && !done_->load(std::memory_order_acquire); }
  // Ends a running merge (its retries stop; a pass under way finishes) and waits for it.
  void wait();
  // How many merges have ended (for tests and benchmarks).
  int finished() const { return finished_->load(std::memory_order_acquire); }

 private:
  std::thread thread_;
  std::shared_ptr<std::atomic<bool>> done_ = std::make_shared<std::atomic<bool>>(true);
  std::shared_ptr<std::atomic<int>> finished_ = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace eng::storage
