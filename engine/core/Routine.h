#pragma once
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace eng {

// A waiting routine: a C++20 coroutine that yields with co_await wait(s), waitRealtime(s),
// nextFrame(), waitUntil(pred) or another Routine (which then runs to its end first).
// Every wait lasts at least until the next frame, so a routine never runs twice in one frame.
class Routine {
 public:
  struct Wait {
    enum class Kind { None, Scaled, Realtime, NextFrame, Until };
    Kind kind = Kind::None;
    double until = 0;
    long long frame = 0;
    std::function<bool()> predicate;
    bool ready() const;
  };

  struct promise_type {
    Wait wait;
    co::coroutine_handle<promise_type> child;
    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  // Runs the routine (and any routine it awaits) as far as its waits allow. True once finished.
  bool advance() { return !h_ || advance(h_); }

  // Awaiting a Routine runs it as a sub-routine.
  bool await_ready() const noexcept { return done(); }
  void await_suspend(Handle parent) noexcept { parent.promise().child = h_; }
  void await_resume() const noexcept {}

 private:
  Handle h_{};
  static bool advance(Handle h);
  void destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
};

struct WaitAwaiter {
  Routine::Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

// Waits `seconds` of scaled time (stands still while the time scale is 0).
WaitAwaiter wait(double seconds);
// Waits `seconds` of real time, whatever the time scale.
WaitAwaiter waitRealtime(double seconds);
WaitAwaiter nextFrame();
// Waits until `predicate` answers true, checked once per frame.
WaitAwaiter waitUntil(std::function<bool()> predicate);

}  // namespace eng
