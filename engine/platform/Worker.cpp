/*
 * Runs one job on its own thread, or inside the constructor when threads are ruled out, and raises
 * a shared flag once it returns.
 */
#include "engine/platform/Worker.h"

namespace eng {

namespace {
std::atomic<bool> g_oneThread{false};
}

bool Worker::threadsAvailable() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return false;
#else
  return !g_oneThread.load(std::memory_order_relaxed);
#endif
}

void Worker::keepToOneThread() { g_oneThread.store(true, std::memory_order_relaxed); }

Worker::Worker(std::function<void()> job) : done_(std::make_shared<std::atomic<bool>>(false)) {
  auto run = [job = std::move(job), done = done_] {
    job();
    // Pairs with the acquire in done(): a poller that sees true also sees what the job wrote.
    done->store(true, std::memory_order_release);
  };
  if (threadsAvailable())
    thread_ = std::thread(std::move(run));
  else
    run();
}

Worker::~Worker() { wait(); }

void Worker::wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace eng
