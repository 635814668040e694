/*
 * Takes contacts from its sensor, and on the first valid hit goes from active to used: sound, used
 * sprite, bump, then the item.
 */
#include "game/entities/Block_Bonus.h"

#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/BlockHit.h"
#include "game/entities/LevelLinks.h"

namespace game {

void Block_Bonus::Awake() {
  if (child) {
    render = child->getComponent<eng::SpriteRenderer>();
    anim = child->getComponent<eng::SpriteAnimator>();
  }
  // Taken once at rest, so the bump returns to this position.
  path = BlockHit::pathFor(entity().position());
}

void Block_Bonus::TriggerEnter2D(eng::Collider& other) {
  if (active && BlockHit::byRisingHead(other, false)) Collision();
}

void Block_Bonus::Collision() {
  if (GameMusicManager* m = LevelLinks::music()) m->PlayHitBlockSound();
  // Collision does not test this flag itself; only TriggerEnter2D does, so a direct call releases
  // another item.
  active = false;
  if (anim) anim->setEnabled(false);
  if (render) render->setSprite(emptySprite);
  if (child) BlockHit::bump(*child, path);
  instBonus();
}

void Block_Bonus::instBonus() { release(scene(), type, entity().position()); }

}  // namespace game
