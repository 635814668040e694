/*
 * Runs one leap at a time, set off by the player's nearness. Update checks the range and calls
 * moveUp; the tweens then lead through moveDown to reset, which allows the next leap by a timed
 * call. Two flags hold Update off: started during the leap, canAttack until the rest is over.
 */
#include "game/entities/enemies/hover/EnemyFlyingFish.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Tween.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/LevelLinks.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/entities/enemies/EnemyKindFields.h"
#include "game/entities/enemies/EnemyKinds.h"
#include "game/entities/enemies/KindLinks.h"

namespace game {

void EnemyFlyingFish::readFields(EnemyKindFields& f) {
  f.read("delayGoDown", delayGoDown);
  f.read("moveSpeedUp", moveSpeedUp);
  f.read("moveSpeedDown", moveSpeedDown);
}

void EnemyFlyingFish::Awake() { base_ = KindLinks::baseOf(entity()); }

void EnemyFlyingFish::Start() {
  moveTo = 0.75f * KindLinks::halfViewHeight();
  initY = entity().position().y;
}

void EnemyFlyingFish::Update() {
  if (KindLinks::gamePaused() || started || !canAttack) return;
  // A dead fish is the base's to fade or throw; a leap would carry it off again.
  if (base_ && base_->isDead()) return;
  if (KindLinks::playerDistanceX(entity().position().x) > kAttackDistance) return;
  canAttack = false;
  started = true;
  moveUp();
}

void EnemyFlyingFish::moveUp() {
  if (GameMusicManager* m = LevelLinks::music()) m->PlayFlyingFishSound();
  // The time grows with the height: from -3 to 5.25 is 8.25 units, which at 2 s a unit takes 16.5
  // s.
  tweens().moveY(&entity(), moveTo, std::fabs(moveTo - initY) * moveSpeedUp).onComplete([this] {
    moveDown();
  });
}

void EnemyFlyingFish::moveDown() {
  tweens()
      .moveY(&entity(), initY, std::fabs(moveTo - initY) * moveSpeedDown)
      .delay(delayGoDown)
      .onComplete([this] { reset(); });
}

void EnemyFlyingFish::reset() {
  // canAttack is still false here, so clearing started allows no leap until enableAttack runs.
  started = false;
  invoke(&EnemyFlyingFish::enableAttack, kRest);
}

void EnemyFlyingFish::enableAttack() { canAttack = true; }

}  // namespace game

HOPLANDS_ENEMY_KIND(EnemyFlyingFish)
