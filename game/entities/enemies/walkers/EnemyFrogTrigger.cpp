/*
 * Passes each trigger contact on to the EnemyFrog of mainEnemy, and drops it when either is gone.
 */
#include "game/entities/enemies/walkers/EnemyFrogTrigger.h"

#include "engine/core/Entity.h"
#include "game/entities/enemies/walkers/EnemyFrog.h"

namespace game {

void EnemyFrogTrigger::OnTriggerEnter(eng::Collider& other) {
  if (eng::Entity* frog = mainEnemy.get())
    if (auto* f = frog->getComponent<EnemyFrog>()) f->TriggerEnter2D(other);
}

}  // namespace game
