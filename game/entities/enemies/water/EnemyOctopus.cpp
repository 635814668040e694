/*
 * Alternates between thrusting and sinking once the enemy base has started. The first active
 * Update only makes the body dynamic; later ones damp a downward velocity in sink, then let
 * mayThrust decide on a new thrust. The steps share canJump and posFall: sink measures the drop
 * from where the fall began and sets canJump, and thrust clears it.
 */
#include "game/entities/enemies/water/EnemyOctopus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/entities/enemies/EnemyKindFields.h"
#include "game/entities/enemies/EnemyKinds.h"
#include "game/entities/enemies/KindLinks.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerController.h"

namespace game {

void EnemyOctopus::readFields(EnemyKindFields& f) {
  f.read("spr1", spr1);
  f.read("spr2", spr2);
}

void EnemyOctopus::Awake() {
  baseScript = KindLinks::baseOf(entity());
  rigid = entity().getComponent<eng::Rigidbody>();
  render = entity().getComponent<eng::SpriteRenderer>();
}

void EnemyOctopus::Start() { player = KindLinks::playerEntity(); }

void EnemyOctopus::show(const std::string& sprite) {
  shown_ = sprite;
  if (render && !sprite.empty()) render->setSprite(sprite);
}

void EnemyOctopus::Update() {
  if (KindLinks::gamePaused() || !baseScript || !rigid) return;
  if (baseScript->isDead() || !baseScript->Started()) return;
  if (!player) player = KindLinks::playerEntity();
  if (!started) {
    started = true;
    rigid->setBodyType(eng::Rigidbody::BodyType::Dynamic);
    return;
  }
  if (rigid->velocity().y < 0) sink();
  if (mayThrust()) thrust();
}

void EnemyOctopus::sink() {
  const float y = entity().position().y;
  // The thrust sprite still showing marks the first falling frame after a thrust, so the starting
  // height is recorded here and then left alone while spr1 shows.
  if (shown_ == spr2) {
    posFall = y;
    show(spr1);
  }
  const PlayerController* pc = GameManager::Instance().playerController.get();
  const float drift = pc && pc->isFlipped() ? 0.000001f : -0.000001f;
  rigid->setVelocity({drift, rigid->velocity().y * kSinkDamping});
  // A fall that began at y 3 allows the next thrust once y is below 1.4375.
  if (posFall - y > kSinkBeforeThrust) canJump = true;
}

bool EnemyOctopus::mayThrust() const {
  const eng::Entity* p = player.get();
  const PlayerController* pc = GameManager::Instance().playerController.get();
  if (!p || (pc && pc->exitedBonus)) return false;
  const float y = entity().position().y, h = KindLinks::halfViewHeight();
  // With h 7, an octopus below the player thrusts only under y 5.25 and with canJump set; under y
  // -5.25 it thrusts regardless of both.
  return (y < p->position().y && y < 0.75f * h && canJump) || y < -0.75f * h;
}

// Needs a live player, which mayThrust has just confirmed.
void EnemyOctopus::thrust() {
  const float dx = player->position().x - entity().position().x;
  // The sideways speed grows with the distance and is capped: 3.90625 units away gives 5.5, and
  // 7.8125 or more gives 11.
  const float speed = std::min(std::fabs(dx), kChaseReach) * kChaseSpeed / kChaseReach;
  // To the left when at or right of the player.
  rigid->setVelocity({dx > 0 ? speed : -speed, kThrustUp});
  show(spr2);
  canJump = false;
}

}  // namespace game

HOPLANDS_ENEMY_KIND(EnemyOctopus)
