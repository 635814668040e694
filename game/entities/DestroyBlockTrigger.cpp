/*
 * Forwards each entering collider to the parent's DestroyBlock, doing nothing if either is
 * missing.
 */
#include "game/entities/DestroyBlockTrigger.h"

#include "game/entities/DestroyBlock.h"

namespace game {

void DestroyBlockTrigger::OnTriggerEnter(eng::Collider& other) {
  if (DestroyBlock* brick = parent ? parent->getComponent<DestroyBlock>() : nullptr)
    brick->TriggerEnter2D(other);
}

}  // namespace game
