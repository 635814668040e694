/*
 * Turns the entity about its z axis each unpaused frame once the base has started.
 */
#include "game/entities/enemies/traps/EnemyChain.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/entities/enemies/EnemyKindFields.h"
#include "game/entities/enemies/EnemyKinds.h"

namespace game {

void EnemyChain::readFields(EnemyKindFields& f) {
  f.read("rotateAngle", rotateAngle);
  f.read("StaticSpeed", StaticSpeed);
  f.read("direction", direction);
}

void EnemyChain::Awake() {
  baseScript = entity().getComponent<EnemyControllerBase>();
  // The template's fields must be read before this runs; without StaticSpeed, its angle and
  // direction are overwritten below.
  if (StaticSpeed) return;
  direction = eng::Random::value() < 0.5 ? -1 : 1;
  rotateAngle = 50.0f + static_cast<float>(eng::Random::rangeInt(0, 30));
}

void EnemyChain::Update() {
  if (eng::Time::timeScale() == 0 || !baseScript || !baseScript->Started()) return;
  eng::Vec3 r = entity().localRotation();
  // Scaled by the frame's time: 60 degrees a second over 0.02 s takes 1.2 degrees off z.
  r.z -= static_cast<float>(eng::Time::deltaTime()) * rotateAngle * static_cast<float>(direction);
  entity().setLocalRotation(r);
}

}  // namespace game

HOPLANDS_ENEMY_KIND(EnemyChain)
