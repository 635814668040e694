#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// The base behaviour of every enemy and boss. For now it holds what the level builder reads; the
// walking, turning, shooting and dying grow here with the enemies themselves.
class EnemyControllerBase : public eng::Behaviour {
 public:
  float adjustYPos = 0;  // vertical placement offset read by the level builder
};

}  // namespace game
