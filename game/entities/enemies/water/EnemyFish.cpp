/*
 * Disables the fish through its base once its x is at or below bonusMapPosition plus 4: with the
 * area at 200, it goes at x 204. Nothing is checked while the game is paused or before the base
 * has started.
 */
#include "game/entities/enemies/water/EnemyFish.h"

#include "engine/core/Entity.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/entities/enemies/EnemyKindFields.h"
#include "game/entities/enemies/EnemyKinds.h"
#include "game/entities/enemies/KindLinks.h"
#include "game/level/GameManager.h"

namespace game {

void EnemyFish::readFields(EnemyKindFields&) {}

void EnemyFish::Awake() { baseScript = KindLinks::baseOf(entity()); }

void EnemyFish::Update() {
  if (KindLinks::gamePaused() || !baseScript || !baseScript->Started()) return;
  if (entity().position().x <= GameManager::Instance().bonusMapPosition + kGoneInsideArea)
    baseScript->DisableEnemy();
}

}  // namespace game

HOPLANDS_ENEMY_KIND(EnemyFish)
