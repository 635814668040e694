/*
 * Turns a head hit from below into one of three outcomes: release a bonus, bump, or smash.
 * TriggerEnter2D filters the hits and Collision picks the outcome, where a bonus comes before the
 * player's power level. The active flag ends the brick's life for hits: instBonus clears it when
 * the brick is spent, breakApart when it is smashed. Start must have run first, since it fills the
 * renderer, the spent look and the bump path that a hit uses.
 */
#include "game/entities/DestroyBlock.h"

#include "engine/core/Scene.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/BlockHit.h"
#include "game/entities/DestroyBlockTile.h"
#include "game/entities/LevelLinks.h"

namespace game {

namespace {

struct Piece {
  eng::Vec2 offset, velocity;
  float spin;
};
constexpr Piece kPieces[4] = {
    {{-0.5f, 0.5f}, {-2, 17}, 70},
    {{0.5f, 0.5f}, {2, 17}, -70},
    {{-0.5f, -0.5f}, {-2, 14}, 70},
    {{0.5f, -0.5f}, {2, 14}, -70},
};

}  // namespace

// Returns a reference, so the fallback is a static string that outlives the call. With three
// sprites in the list, spriteType 2 gives the last one, while 3 or -1 gives the fallback.
const std::string& DestroyBlock::entry(const std::vector<std::string>& list) const {
  static const std::string none;
  // A sprite set the lists do not have shows nothing rather than another set's look.
  if (spriteType < 0 || spriteType >= static_cast<int>(list.size())) return none;
  return list[spriteType];
}

void DestroyBlock::Start() {
  emptySprite = entry(bonusSprites);
  if (child) {
    render = child->getComponent<eng::SpriteRenderer>();
    anim = child->getComponent<eng::SpriteAnimator>();
  }
  if (render) render->setSprite(entry(normalSprites));
  path = BlockHit::pathFor(entity().position());
}

void DestroyBlock::TriggerEnter2D(eng::Collider& other) {
  // Testing active first makes a spent or smashed brick ignore further hits.
  if (active && BlockHit::byRisingHead(other, false)) Collision();
}

void DestroyBlock::Collision() {
  if (render) render->sortingOrder = 0;
  GameMusicManager* music = LevelLinks::music();
  if (hasBonus) {
    if (music) music->PlayHitBlockSound();
    if (child) BlockHit::bump(*child, path);
    instBonus();
  } else if (LevelLinks::playerLifes() < 2) {
    if (music) music->PlayHitBlockSound();
    if (child) BlockHit::bump(*child, path);
  } else {
    if (music) music->PlayBlockDestroySound();
    if (child) BlockHit::bump(*child, path);
    breakApart();
  }
}

// A piece that fails to spawn, or lacks DestroyBlockTile, is skipped and the others still fly.
void DestroyBlock::breakApart() {
  const eng::Vec3 p = entity().position();
  for (const Piece& piece : kPieces) {
    eng::Entity* e = scene().instantiate(destroyTile, {p.x + piece.offset.x, p.y + piece.offset.y, 0});
    if (auto* tile = e ? e->getComponent<DestroyBlockTile>() : nullptr)
      tile->begin(piece.velocity, piece.spin, entry(destroyedSprites));
  }
  startRoutine(Remove());
  // The entity lives on for kRemoveDelay, and without this a second hit in that time would smash
  // it again.
  active = false;
}

eng::Routine DestroyBlock::Remove() {
  if (render) render->setEnabled(false);
  co_await eng::wait(kRemoveDelay);
  scene().destroy(&entity());
}

void DestroyBlock::instBonus() {
  if (type != BonusType::Coin) {
    if (render) render->setSprite(emptySprite);
    active = false;
    release(scene(), type, entity().position());
    return;
  }
  // Only the first coin hit starts the timer; later hits must not prolong the window.
  if (!startedTimer) {
    startedTimer = true;
    invoke(&DestroyBlock::closeCoinWindow, kCoinWindow);
  }
  scene().instantiate(coin, entity().position());
  // Tested after the coin is given, so the hit that finds the window closed still pays. Hits at 0,
  // 1, 2 and 5 s give four coins, and the fourth one empties the brick.
  if (!canCoin) {
    if (render) render->setSprite(emptySprite);
    active = false;
  }
}

void DestroyBlock::closeCoinWindow() { canCoin = false; }

}  // namespace game
