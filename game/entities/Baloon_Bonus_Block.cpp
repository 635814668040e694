/*
 * Keeps the balloon's collider off from Awake until the sinking tween started by start()
 * completes, so it cannot be touched on the way down.
 */
#include "game/entities/Baloon_Bonus_Block.h"

#include "engine/core/Entity.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/LevelLinks.h"

namespace game {

void Baloon_Bonus_Block::Awake() {
  collider = entity().getComponent<eng::BoxCollider>();
  if (collider) collider->setEnabled(false);
}

void Baloon_Bonus_Block::start(float y) {
  if (GameMusicManager* m = LevelLinks::music()) m->PlayBaloonSound();
  // For a block at y = 3 the balloon stops at 9 after 2 seconds.
  tweens().moveY(&entity(), y + kAboveBlock, kSinkTime).onComplete([this] { activateBaloon(); });
}

void Baloon_Bonus_Block::activateBaloon() {
  if (collider) collider->setEnabled(true);
}

}  // namespace game
