#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace eng {

// One job run away from the frame loop, which polls done() instead of waiting. The job must not
// touch scene objects; it hands its result back through its own captured state (or the
// Dispatcher). A build without threads runs the job at construction instead.
class Worker {
 public:
  explicit Worker(std::function<void()> job);
  ~Worker();  // waits for the job: give it a way to stop early
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  bool done() const { return done_->load(std::memory_order_acquire); }
  void wait();

  static bool threadsAvailable();
  // A process that copies itself with fork() must stay on one thread: from then on every job runs
  // at construction, as in a build without threads. Call it before anything starts a thread.
  static void keepToOneThread();

 private:
  std::shared_ptr<std::atomic<bool>> done_;
  std::thread thread_;
};

}  // namespace eng
