/*
 * Goes through three stages, kept in started and startedAttack: waiting until the camera is near
 * enough, dropping a fixed step per frame, and a single attack. Update drives the first two and
 * starts the Attack routine, after which it does nothing more. The routine waits, sweeps left by a
 * tween and has the base disable the enemy when the tween ends.
 */
#include "game/entities/enemies/walkers/EnemyGhost.h"

#include "engine/core/Entity.h"
#include "engine/core/Tween.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera2D.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/LevelLinks.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/entities/enemies/EnemyKindFields.h"
#include "game/entities/enemies/EnemyKinds.h"
#include "game/entities/enemies/KindLinks.h"

namespace game {

void EnemyGhost::readFields(EnemyKindFields& f) { f.read("startWhenDistance", startWhenDistance); }

void EnemyGhost::Awake() { baseScript = KindLinks::baseOf(entity()); }

void EnemyGhost::Update() {
  if (KindLinks::gamePaused() || !baseScript) return;
  if (!started) {
    const eng::Camera2D* cam = eng::Camera2D::main();
    const float camX = cam ? cam->entity().position().x : entity().position().x;
    // The difference is signed, so a ghost anywhere left of the camera also counts as near.
    // Without a camera it is 0.
    if (!baseScript->isDead() && entity().position().x - camX < startWhenDistance) started = true;
    return;
  }
  if (startedAttack || baseScript->isDead()) return;
  eng::Vec3 p = entity().position();
  p.y -= kDropPerFrame;
  p.z = 0;
  entity().setPosition(p);
  const eng::Entity* player = KindLinks::playerEntity();
  const eng::Rigidbody* body = LevelLinks::playerBody();
  if (!player || p.y >= player->position().y + kHoverAbovePlayer) return;
  // A falling player is not waited for: the ghost drops on past until the player stops falling.
  if (body && body->velocity().y < 0) return;
  // Set before the routine starts, so later frames neither lower the ghost further nor start a
  // second attack.
  startedAttack = true;
  startRoutine(Attack());
}

eng::Routine EnemyGhost::Attack() {
  co_await eng::wait(kWaitBeforeSweep);
  // The ghost may have died during the wait.
  if (baseScript->isDead()) co_return;
  if (LevelLinks::inView(entity().position().x))
    if (GameMusicManager* m = LevelLinks::music()) m->PlayGhostSound();
  tweens().moveX(&entity(), entity().position().x - kSweepDistance, kSweepTime).onComplete([this] {
    baseScript->DisableEnemy();
  });
}

}  // namespace game

HOPLANDS_ENEMY_KIND(EnemyGhost)
