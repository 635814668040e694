#pragma once
#include <deque>

#include "engine/core/Routine.h"

namespace eng {

class Behaviour;

// Owns the running routines of a scene and advances them once per frame.
class RoutineRunner {
 public:
  int start(Behaviour* owner, Routine routine);
  void stop(int id);
  void stopAll(const Behaviour* owner);
  bool running(int id) const;
  void tick();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Behaviour* owner;
    int id;
    Routine routine;
    bool stopped = false;
  };
  // A deque keeps entries in place while a running routine starts others.
  std::deque<Entry> entries_;
  int nextId_ = 1;
  int ticking_ = 0;
  void compact();
};

}  // namespace eng
