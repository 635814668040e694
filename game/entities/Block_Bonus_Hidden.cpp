/*
 * Reveals the block on a hit and switches on its solid edges and neighbour detectors before
 * releasing the item; later contacts are ignored because active is then false.
 */
#include "game/entities/Block_Bonus_Hidden.h"

#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/BlockHit.h"
#include "game/entities/LevelLinks.h"

namespace game {

void Block_Bonus_Hidden::Awake() {
  if (child) {
    render = child->getComponent<eng::SpriteRenderer>();
    anim = child->getComponent<eng::SpriteAnimator>();
  }
  path = BlockHit::pathFor(entity().position());
}

void Block_Bonus_Hidden::TriggerEnter2D(eng::Collider& other) {
  if (active && BlockHit::byRisingHead(other, true)) Collision();
}

void Block_Bonus_Hidden::Collision() {
  // Read before the renderer is enabled below, otherwise a block just appearing would be taken for
  // one already visible and would bump. A hidden one only appears in place.
  const bool revealed = render && render->enabled();
  if (anim) anim->setEnabled(false);
  if (render) render->setSprite(emptySprite);
  if (revealed) {
    if (child) BlockHit::bump(*child, path);
  } else if (render) {
    render->setEnabled(true);
  }
  if (GameMusicManager* m = LevelLinks::music()) m->PlayHitBlockSound();
  if (edges) edges->setActive(true);
  if (nearDetectors) nearDetectors->setActive(true);
  active = false;
  instBonus();
}

void Block_Bonus_Hidden::instBonus() { release(scene(), type, entity().position()); }

}  // namespace game
