/*
 * Drives a boss along a fixed curve by chained tweens. Start lays the points, Update launches the
 * first swoop when baseScript has started, and from there moveLeft and moveRight call each other
 * through swoop's completion callback until the lives run out.
 */
#include "game/entities/bosses/EnemyBoss6.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/bosses/EnemyBossBase.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/entities/enemies/EnemyKindFields.h"
#include "game/entities/enemies/EnemyKinds.h"
#include "game/level/GameManager.h"

namespace game {

// Sized here because Start writes the points by index.
EnemyBoss6::EnemyBoss6() : path1(kPathPoints), path2(kPathPoints) {}

void EnemyBoss6::readFields(EnemyKindFields& /*f*/) {}

void EnemyBoss6::buildParts(eng::Scene& /*scene*/) {
  clip = EnemyBossBase::Clip("EnemyBoss6.clip", "bossSwoopClip");
}

void EnemyBoss6::Awake() { baseScript = entity().getComponent<EnemyControllerBase>(); }

// The curve hangs from wherever the builder placed the boss, so it is laid once the placement is
// final.
void EnemyBoss6::Start() {
  const eng::Vec3 at = entity().position();
  for (int i = 0; i < kPathPoints; ++i)
    path1[i] = {at.x + pixelsToUnit(kPathPixels[i].x), at.y + pixelsToUnit(kPathPixels[i].y), 0};
  // path2 begins at path1's last point, where the leftward swoop leaves the boss, so the return
  // starts without a jump.
  for (int i = 0; i < kPathPoints; ++i) path2[i] = path1[kPathPoints - 1 - i];
}

void EnemyBoss6::Update() {
  if (eng::Time::timeScale() == 0 || !baseScript) return;
  // Each swoop is queued by the one before, so stopping the tweens breaks the chain.
  if (started && baseScript->lifes <= 0) tweens().stopAll(&entity());
  if (!started && baseScript->started) {
    started = true;
    // moveLeft flips as well, so the first swoop follows two flips and later ones follow a single
    // flip.
    baseScript->Flip();
    moveLeft();
  }
}

void EnemyBoss6::moveLeft() {
  baseScript->Flip();
  swoop(path1, &EnemyBoss6::moveRight);
}

void EnemyBoss6::moveRight() {
  baseScript->Flip();
  swoop(path2, &EnemyBoss6::moveLeft);
}

// Callers flip before the delay, so the boss waits already turned. A full round takes 2 * (4 + 2)
// = 12 s.
void EnemyBoss6::swoop(const std::vector<eng::Vec3>& path, void (EnemyBoss6::*next)()) {
  tweens()
      .movePath(&entity(), path, kSwoopSeconds)
      .ease(eng::Ease::Linear)
      .delay(kWaitSeconds)
      .onStart([this] { PlaySound(); })
      .onComplete([this, next] { (this->*next)(); });
}

void EnemyBoss6::PlaySound() {
  if (GameMusicManager* m = GameManager::Instance().MusicManager.get()) m->PlayClip(clip);
}

}  // namespace game

HOPLANDS_ENEMY_KIND(EnemyBoss6)
