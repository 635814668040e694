/*
 * Tries on a repeating timer to place one ghost above the view and ahead of the player. Start arms
 * the timer; each Spawn first checks the previous ghost, then the state of the player and the
 * level. A failed check only skips that turn, and the next one tries again.
 */
#include "game/entities/enemies/walkers/EnemyGhostSpawner.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera2D.h"
#include "game/entities/bosses/EnemyBossBase.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerController.h"

namespace game {

void EnemyGhostSpawner::Start() { invokeRepeating(&EnemyGhostSpawner::Spawn, firstDelay, every); }

void EnemyGhostSpawner::Spawn() {
  // A ghost already marked for destruction no longer counts, even while the reference still finds
  // it.
  if (eng::Entity* old = ghost_.get(); old && !old->destroyRequested()) return;
  const GameManager& g = GameManager::Instance();
  const eng::Entity* player = g.player.get();
  const PlayerController* pc = g.playerController.get();
  if (!player || !pc || pc->GetDead() || pc->isLevelFinished() || bossBeaten()) return;
  const float x = player->position().x;
  if (g.bonusMapPosition > 0 && x >= g.bonusMapPosition) return;
  const eng::Camera2D* cam = eng::Camera2D::main();
  // With the camera at y 7, a view 14 high and aboveView 1, the ghost appears at y 15.
  const float top = cam ? cam->entity().position().y + cam->viewHeight() * 0.5f : player->position().y + 8;
  ghost_ = scene().instantiate(ghostPrefab, {x + aheadOfPlayer, top + aboveView, player->position().z});
}

bool EnemyGhostSpawner::bossBeaten() {
  bool beaten = false;
  scene().forEachEntity([&](eng::Entity& e) {
    if (const EnemyBossBase* boss = e.getComponent<EnemyBossBase>(); boss && boss->started) beaten = true;
  });
  return beaten;
}

}  // namespace game
