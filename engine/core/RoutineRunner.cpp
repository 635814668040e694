/*
 * Starts, advances and stops routines, keeping each entry in place while any routine is running.
 * Stopping only marks an entry; compact removes marked ones once ticking_ is back at zero, since
 * erasing earlier could move or destroy a routine in the middle of its own code.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"

namespace eng {

int RoutineRunner::start(Behaviour* owner, Routine routine) {
  const int id = nextId_++;
  entries_.push_back(Entry{owner, id, std::move(routine)});
  Entry& entry = entries_.back();
  // Runs at once up to its first wait, like a plain call would.
  ++ticking_;
  // The routine may call start or stop on this runner; the deque keeps the entry reference valid
  // when others are appended.
  if (entry.routine.advance()) entry.stopped = true;
  --ticking_;
  if (!ticking_) compact();
  return id;
}

void RoutineRunner::stop(int id) {
  // A routine that stops itself still runs on to its next wait, and is not resumed after that.
  for (auto& e : entries_)
    if (e.id == id) e.stopped = true;
  if (!ticking_) compact();
}

void RoutineRunner::stopAll(const Behaviour* owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.stopped = true;
  if (!ticking_) compact();
}

bool RoutineRunner::running(int id) const {
  // A stopped entry may still be stored, so the mark is tested as well as the id.
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.id == id && !e.stopped; });
}

void RoutineRunner::tick() {
  ++ticking_;
  // Routines started during this pass were already advanced by start, so the pass ends at the old
  // count.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].stopped) continue;
    // A routine ends when its behaviour's entity goes inactive.
    if (!entries_[i].owner->entity().activeInHierarchy()) {
      entries_[i].stopped = true;
      continue;
    }
    Entry& entry = entries_[i];
    if (entry.routine.advance()) entry.stopped = true;
  }
  --ticking_;
  if (!ticking_) compact();
}

void RoutineRunner::compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.stopped; }),
                 entries_.end());
}

}  // namespace eng
