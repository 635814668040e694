#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace eng {

void Scheduler::add(Behaviour* owner, std::string key, double delay, double every, std::function<void()> fn) {
  calls_.push_back(
      Call{owner, std::move(key), Time::time() + std::max(0.0, delay), every, nextOrder_++, std::move(fn)});
}

void Scheduler::cancel(const Behaviour* owner) {
  for (auto& c : calls_)
    if (c.owner == owner) c.cancelled = true;
  if (!ticking_) compact();
}

void Scheduler::cancel(const Behaviour* owner, const std::string& key) {
  for (auto& c : calls_)
    if (c.owner == owner && c.key == key) c.cancelled = true;
  if (!ticking_) compact();
}

bool Scheduler::has(const Behaviour* owner) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.cancelled && c.owner == owner; });
}

bool Scheduler::has(const Behaviour* owner, const std::string& key) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.cancelled && c.owner == owner && c.key == key; });
}

void Scheduler::tick() {
  // Frame times add up in binary fractions: six frames of 1/60 s fall a hair short of 0.1 s. A call
  // due within that hair runs now rather than a whole frame late.
  const double now = Time::time() + kTimeTolerance;
  // Calls scheduled while ticking wait for a later tick, so collect the due ones first.
  std::vector<size_t> due;
  for (size_t i = 0; i < calls_.size(); ++i)
    if (!calls_[i].cancelled && calls_[i].due <= now) due.push_back(i);
  if (due.empty()) return;
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : calls_[a].order < calls_[b].order;
  });
  ticking_ = true;
  for (size_t i : due) {
    // An interval shorter than the frame runs as often as it fell due, within a sane bound.
    for (int guard = 0; guard < 64; ++guard) {
      if (calls_[i].cancelled || calls_[i].due > now) break;
      auto fn = calls_[i].fn;  // the call may add calls (and so move the vector)
      if (calls_[i].every < 0) {
        calls_[i].cancelled = true;
      } else {
        calls_[i].due += std::max(calls_[i].every, 1e-4);
      }
      fn();
    }
  }
  ticking_ = false;
  compact();
}

void Scheduler::compact() {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
               calls_.end());
}

}  // namespace eng
