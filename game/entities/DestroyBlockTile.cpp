/*
 * Gives a brick piece its sprite, velocity and spin once through begin, leaves the flight to the
 * physics body, and destroys the piece at kFallOutY or below.
 */
#include "game/entities/DestroyBlockTile.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/entities/enemies/EnemyControllerBase.h"

namespace game {

// A missing renderer or body is skipped, so the rest still applies.
void DestroyBlockTile::begin(eng::Vec2 vel, float angVel, const std::string& spr) {
  if (auto* sr = entity().getComponent<eng::SpriteRenderer>()) sr->setSprite(spr);
  if (auto* rb = entity().getComponent<eng::Rigidbody>()) {
    rb->setVelocity(vel);
    rb->setAngularVelocity(angVel);
  }
}

void DestroyBlockTile::Update() {
  if (entity().position().y <= EnemyControllerBase::kFallOutY) scene().destroy(&entity());
}

}  // namespace game
