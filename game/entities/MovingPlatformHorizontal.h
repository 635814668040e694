#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// A platform that travels back and forth between its start x and start x + distance.
class MovingPlatformHorizontal : public eng::Behaviour {
 public:
  int distance = 10;
};

}  // namespace game
