#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

// Actions posted from any thread, run on the main thread once per frame.
class Dispatcher {
 public:
  static Dispatcher& main();

  void post(std::function<void()> action);
  // Runs every action posted before the call; actions posted while draining wait for the next drain.
  int drain();
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace eng
