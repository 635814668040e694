/*
 * Collects actions under a mutex and runs them in posting order on the thread that calls drain().
 */
#include "engine/core/Dispatcher.h"

namespace eng {

Dispatcher& Dispatcher::main() {
  static Dispatcher d;
  return d;
}

void Dispatcher::post(std::function<void()> action) {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back(std::move(action));
}

int Dispatcher::drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    batch.swap(queue_);
  }
  // Run outside the lock, so an action can itself call post() without deadlocking.
  for (auto& a : batch) a();
  return static_cast<int>(batch.size());
}

size_t Dispatcher::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

}  // namespace eng
