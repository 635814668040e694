/*
 * Adds rotateAngle to the entity's local z rotation once per frame; a zero time scale skips the
 * step, so the blade freezes while the game is stopped.
 */
#include "game/entities/enemies/traps/EnemySaw.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "game/entities/enemies/EnemyKindFields.h"
#include "game/entities/enemies/EnemyKinds.h"

namespace game {

void EnemySaw::readFields(EnemyKindFields& f) { f.read("rotateAngle", rotateAngle); }

void EnemySaw::Update() {
  if (eng::Time::timeScale() == 0) return;
  eng::Vec3 r = entity().localRotation();
  r.z += rotateAngle;
  entity().setLocalRotation(r);
}

}  // namespace game

HOPLANDS_ENEMY_KIND(EnemySaw)
