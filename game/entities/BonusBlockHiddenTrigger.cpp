/*
 * Passes contacts to the hidden block on its parent, and drops them when there is none.
 */
#include "game/entities/BonusBlockHiddenTrigger.h"

#include "game/entities/Block_Bonus_Hidden.h"

namespace game {

void BonusBlockHiddenTrigger::OnTriggerEnter(eng::Collider& other) {
  if (auto* block = parent ? parent->getComponent<Block_Bonus_Hidden>() : nullptr)
    block->TriggerEnter2D(other);
}

}  // namespace game
