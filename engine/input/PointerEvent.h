#pragma once
#include "engine/core/Math.h"

namespace eng {

// One pointer change in window pixels (origin top-left). Mouse and fingers alike: the mouse is
// pointer 0, fingers get their own ids from 1 up.
struct PointerEvent {
  enum class Phase { Down, Move, Up };
  Phase phase = Phase::Down;
  int pointerId = 0;
  float x = 0, y = 0;

  Vec2 position() const { return {x, y}; }
};

}  // namespace eng
