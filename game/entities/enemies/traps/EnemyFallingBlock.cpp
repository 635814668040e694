/*
 * Holds a block up until the player comes near, drops it, and turns it into ground where it lands.
 * Update makes the switch to a dynamic body; OnCollisionEnter handles the landing, fixes the body
 * in place and removes the sensor that buildParts found. The flags started and landed_ keep either
 * step from happening twice.
 */
#include "game/entities/enemies/traps/EnemyFallingBlock.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/EntityLayers.h"
#include "game/entities/LevelLinks.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/entities/enemies/EnemyKindFields.h"
#include "game/entities/enemies/EnemyKinds.h"
#include "game/level/GameManager.h"

namespace game {

void EnemyFallingBlock::readFields(EnemyKindFields& f) {
  f.read("activateOnDistance", activateOnDistance);
  f.read("fallDownSprite", fallDownSprite);
}

void EnemyFallingBlock::buildParts(eng::Scene&) {
  // The enemy's sensor is what hurts the player.
  for (eng::Entity* child : entity().children())
    if (child->name == "EnemySensor") trigger = child;
}

void EnemyFallingBlock::Awake() {
  render = entity().getComponent<eng::SpriteRenderer>();
  baseScript = entity().getComponent<EnemyControllerBase>();
  rigid = entity().getComponent<eng::Rigidbody>();
  if (!render) return;
  // The sprite the entity was built with is kept for the landing, and fallDownSprite replaces it
  // until then. An empty name leaves the sprite as it is.
  feltDownSprite = render->sprite();
  if (!fallDownSprite.empty()) render->setSprite(fallDownSprite);
}

void EnemyFallingBlock::Update() {
  if (eng::Time::timeScale() == 0 || started) return;
  const eng::Entity* player = GameManager::Instance().player.get();
  // Only x is compared, so a player far above or below sets the block off too.
  if (!player || std::fabs(player->position().x - entity().position().x) > activateOnDistance) return;
  started = true;
  if (rigid) {
    rigid->setBodyType(eng::Rigidbody::BodyType::Dynamic);
    rigid->addImpulse({0, kDropImpulse});
  }
  if (baseScript) baseScript->animationSpeed = 0.1f;
}

void EnemyFallingBlock::OnCollisionEnter(eng::Collider& other) {
  // Only an entity tagged "Physics" counts as a landing; touching anything else changes nothing
  // here.
  if (landed_ || other.entity().tag != "Physics") return;
  landed_ = true;
  if (GameMusicManager* m = LevelLinks::music()) m->PlayFallingBlockSound();
  if (render && feltDownSprite) render->setSprite(feltDownSprite);
  if (baseScript) baseScript->StopMovement();
  // A static body is moved by neither gravity nor pushes, so the block stays where it landed.
  if (rigid) rigid->setBodyType(eng::Rigidbody::BodyType::Static);
  if (eng::Entity* sensor = trigger.get()) scene().destroy(sensor);
  // From now on it is ground: the player stands on it and enemies walk over it.
  entity().tag = "Physics";
  entity().layer = EntityLayers::Default;
  if (baseScript) baseScript->lifes = 0;
}

}  // namespace game

HOPLANDS_ENEMY_KIND(EnemyFallingBlock)
