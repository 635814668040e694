#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

// One of the four pieces a smashed brick flies apart into; gone once it falls out of the level.
class DestroyBlockTile : public eng::Behaviour {
 public:
  void begin(eng::Vec2 vel, float angVel, const std::string& spr);
  void Update() override;
};

}  // namespace game
