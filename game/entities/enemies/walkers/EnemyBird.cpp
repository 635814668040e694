#include "game/entities/enemies/walkers/EnemyBird.h"

#include "engine/core/Entity.h"
#include "engine/physics/Rigidbody.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/entities/enemies/EnemyKindFields.h"
#include "game/entities/enemies/EnemyKinds.h"
#include "game/entities/enemies/KindLinks.h"

namespace game {

// The patrol starts where the builder put the bird, which is after its creation.
void EnemyBird::readFields(EnemyKindFields& f) {
  f.read("changeDirectionAfterDistance", changeDirectionAfterDistance);
}

void EnemyBird::Start() {
  baseScript = KindLinks::baseOf(entity());
  initX = entity().position().x;
}

void EnemyBird::FixedUpdate() {
  EnemyControllerBase* b = baseScript;
  if (!b || !b->rigid || b->isDead() || b->isPaused()) return;
  const float x = entity().position().x;
  const float vx = b->rigid->velocity().x;
  // Only a bird still heading out turns: one that is on its way back (or knocked out of its
  // stretch) would otherwise turn on every step.
  if ((x < initX - changeDirectionAfterDistance && vx < 0) || (x > initX && vx > 0)) b->Flip();
}

}  // namespace game

HOPLANDS_ENEMY_KIND(EnemyBird)
