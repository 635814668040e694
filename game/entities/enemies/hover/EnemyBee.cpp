#include "game/entities/enemies/hover/EnemyBee.h"

#include "engine/core/Entity.h"
#include "engine/core/Tween.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/entities/enemies/EnemyKindFields.h"
#include "game/entities/enemies/EnemyKinds.h"
#include "game/entities/enemies/KindLinks.h"

namespace game {

void EnemyBee::readFields(EnemyKindFields& f) {
  f.read("delay", delay);
  f.read("moveDistance", moveDistance);
}

void EnemyBee::Awake() { baseScript = KindLinks::baseOf(entity()); }

// The hover is measured from where the builder put the bee, which is after its creation.
void EnemyBee::Start() {
  initY = entity().position().y;
  moveTo = initY + moveDistance;
}

void EnemyBee::Update() {
  if (KindLinks::gamePaused() || !baseScript) return;
  if (!started && baseScript->Started()) {
    started = true;
    moveUp();
  }
  // Only the hover stops: the fade of a stomped bee must run on to its end, or it never leaves.
  if (baseScript->lifes <= 0) tweens().stop(&entity(), "move");
}

void EnemyBee::moveUp() {
  tweens().moveY(&entity(), moveTo, delay).onComplete([this] { moveDown(); });
}

void EnemyBee::moveDown() {
  tweens().moveY(&entity(), initY, delay).onComplete([this] { moveUp(); });
}

}  // namespace game

HOPLANDS_ENEMY_KIND(EnemyBee)
