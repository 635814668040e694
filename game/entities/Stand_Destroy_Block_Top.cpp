/*
 * Passes trigger contacts on unfiltered, since Stand_Destroy_Block checks the tag itself; without
 * a parent or that component they are dropped.
 */
#include "game/entities/Stand_Destroy_Block_Top.h"

#include "game/entities/Stand_Destroy_Block.h"

namespace game {

void Stand_Destroy_Block_Top::OnTriggerEnter(eng::Collider& other) {
  if (auto* block = parent ? parent->getComponent<Stand_Destroy_Block>() : nullptr)
    block->TriggerEnter2D(other);
}

void Stand_Destroy_Block_Top::OnTriggerExit(eng::Collider& other) {
  if (auto* block = parent ? parent->getComponent<Stand_Destroy_Block>() : nullptr)
    block->TriggerExit2D(other);
}

}  // namespace game
