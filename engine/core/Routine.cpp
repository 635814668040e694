/*
 * Decides when a suspended routine may go on and resumes it. The wait functions record a condition
 * and the current frame, the awaiter stores that in the promise, and advance tests it on later
 * calls.
 */
#include "engine/core/Routine.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace eng {

bool Routine::Wait::ready() const {
  switch (kind) {
    case Kind::None:
      return true;
    case Kind::Scaled:
      // The frame test makes even wait(0) last until the next frame. The tolerance lets a wait end
      // marginally early, so rounding in the clock does not cost it another frame.
      return Time::frameCount() > frame && Time::time() + Scheduler::kTimeTolerance >= until;
    case Kind::Realtime:
      return Time::frameCount() > frame && Time::unscaledTime() + Scheduler::kTimeTolerance >= until;
    case Kind::NextFrame:
      return Time::frameCount() > frame;
    case Kind::Until:
      // The predicate is not called in the frame that asked, and an empty one counts as true.
      return Time::frameCount() > frame && (!predicate || predicate());
  }
  return true;
}

void Routine::promise_type::unhandled_exception() {
  // Game logic does not use exceptions; one escaping a routine is a programming error.
  logLine("routine: unhandled exception");
  std::abort();
}

bool Routine::advance(Handle h) {
  while (true) {
    auto& p = h.promise();
    if (p.child) {
      // The innermost routine runs first, and its parent resumes in the same call once it ends.
      if (!advance(p.child)) return false;
      // Resuming the parent may destroy the finished child, so its handle must not be kept.
      p.child = {};
    } else if (!p.wait.ready()) {
      return false;
    }
    // Cleared before resuming, because the routine stores its next wait or child while it runs. A
    // new child has no wait yet, so the loop starts it at once.
    p.wait = Wait{};
    h.resume();
    if (h.done()) return true;
  }
}

WaitAwaiter wait(double seconds) {
  Routine::Wait w;
  w.kind = Routine::Wait::Kind::Scaled;
  // The due time counts from this call, not from the moment the routine suspends.
  w.until = Time::time() + seconds;
  w.frame = Time::frameCount();
  return {std::move(w)};
}

WaitAwaiter waitRealtime(double seconds) {
  Routine::Wait w;
  w.kind = Routine::Wait::Kind::Realtime;
  w.until = Time::unscaledTime() + seconds;
  w.frame = Time::frameCount();
  return {std::move(w)};
}

WaitAwaiter nextFrame() {
  Routine::Wait w;
  w.kind = Routine::Wait::Kind::NextFrame;
  w.frame = Time::frameCount();
  return {std::move(w)};
}

WaitAwaiter waitUntil(std::function<bool()> predicate) {
  Routine::Wait w;
  w.kind = Routine::Wait::Kind::Until;
  w.frame = Time::frameCount();
  w.predicate = std::move(predicate);
  return {std::move(w)};
}

}  // namespace eng
