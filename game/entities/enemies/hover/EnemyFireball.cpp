/*
 * Drives an endless leap with two tweens that start each other: moveUp's completion calls
 * moveDown, whose completion calls moveUp. Start works out both ends from the view's height, and
 * Update sets the loop going once the base has started. Each leg checks for death before it
 * begins, so the loop ends at the next turn.
 */
#include "game/entities/enemies/hover/EnemyFireball.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/entities/enemies/EnemyKindFields.h"
#include "game/entities/enemies/EnemyKinds.h"
#include "game/entities/enemies/KindLinks.h"

namespace game {

void EnemyFireball::readFields(EnemyKindFields& f) { f.read("delay", delay); }

void EnemyFireball::Awake() {
  baseScript = KindLinks::baseOf(entity());
  render = entity().getComponent<eng::SpriteRenderer>();
}

// Only the map's x counts: the fireball lives below the view until it leaps.
void EnemyFireball::Start() {
  const float h = KindLinks::halfViewHeight();
  // Both ends are measured from y 0: a half height of 7 gives a leap from -8.75 to 5.25.
  moveTo = 0.75f * h;
  entity().setPosition({entity().position().x, -1.25f * h, 0});
  initY = entity().position().y;
  delayInit = static_cast<float>(eng::Random::value());
}

void EnemyFireball::Update() {
  if (KindLinks::gamePaused() || !baseScript) return;
  if (!started && baseScript->Started()) {
    started = true;
    moveUp();
  }
}

void EnemyFireball::moveUp() {
  if (baseScript->isDead()) return;
  if (render) render->flipY = false;
  tweens().moveY(&entity(), moveTo, kLegTime).delay(delayInit).onComplete([this] { moveDown(); });
  // The random wait serves the first leap only.
  delayInit = delay;
}

void EnemyFireball::moveDown() {
  if (baseScript->isDead()) return;
  if (render) render->flipY = true;
  tweens().moveY(&entity(), initY, kLegTime).onComplete([this] { moveUp(); });
}

}  // namespace game

HOPLANDS_ENEMY_KIND(EnemyFireball)
