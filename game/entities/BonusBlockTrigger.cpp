/*
 * Passes contacts to the bonus block on its parent, or ignores them without one.
 */
#include "game/entities/BonusBlockTrigger.h"

#include "game/entities/Block_Bonus.h"

namespace game {

void BonusBlockTrigger::OnTriggerEnter(eng::Collider& other) {
  if (Block_Bonus* block = parent ? parent->getComponent<Block_Bonus>() : nullptr)
    block->TriggerEnter2D(other);
}

}  // namespace game
