/*
 * Passes a trigger contact on to the linked entity's EnemyBoss2, and drops it when either is
 * absent.
 */
#include "game/entities/bosses/EnemyBossTrigger.h"

#include "game/entities/bosses/EnemyBoss2.h"

namespace game {

void EnemyBossTrigger::OnTriggerEnter(eng::Collider& other) {
  if (!mainEnemy) return;
  if (auto* boss = mainEnemy->getComponent<EnemyBoss2>()) boss->TriggerEnter2D(other);
}

}  // namespace game
