/*
 * Bobs between the placed height and moveDistance above it, through two tweens that start each
 * other. Update sets the loop going once and also watches for death, since neither leg checks for
 * it.
 */
#include "game/entities/enemies/hover/EnemySeaBomb.h"

#include "engine/core/Entity.h"
#include "engine/core/Tween.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/LevelLinks.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/entities/enemies/EnemyKindFields.h"
#include "game/entities/enemies/EnemyKinds.h"
#include "game/entities/enemies/KindLinks.h"

namespace game {

void EnemySeaBomb::readFields(EnemyKindFields& f) {
  f.read("moveDistance", moveDistance);
  f.read("delayInit", delayInit);
}

void EnemySeaBomb::Awake() { baseScript = KindLinks::baseOf(entity()); }

void EnemySeaBomb::Start() {
  initY = entity().position().y;
  moveTo = initY + moveDistance;
}

void EnemySeaBomb::Update() {
  if (KindLinks::gamePaused() || !baseScript) return;
  if (!started && baseScript->Started()) {
    started = true;
    moveUp();
  }
  if (baseScript->lifes <= 0 && !stoped) {
    // Keeps this block to one run, so the sound does not repeat each frame and tweens begun later
    // on the entity are not stopped.
    stoped = true;
    tweens().stopAll(&entity());
    if (GameMusicManager* m = LevelLinks::music()) m->PlayExplosionSound();
  }
}

void EnemySeaBomb::moveUp() {
  // Nothing here changes delayInit, so the wait comes before every rise.
  tweens().moveY(&entity(), moveTo, kLegTime).delay(delayInit).onComplete([this] { moveDown(); });
}

void EnemySeaBomb::moveDown() {
  tweens().moveY(&entity(), initY, kLegTime).onComplete([this] { moveUp(); });
}

}  // namespace game

HOPLANDS_ENEMY_KIND(EnemySeaBomb)
