/*
 * Takes a bonus item through timed steps: Awake starts a one-second rise, Activate hands the body
 * over to physics when that tween ends, and ActivateInvoke starts the run 0.1 s later. From then
 * on Update removes the item once it stalls or falls out, while Mushroom_Trigger feeds contacts to
 * TriggerEnter2D, which steers it.
 */
#include "game/entities/MushroomBonus.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/EntityLayers.h"
#include "game/entities/LevelLinks.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/level/SortingOrders.h"

namespace game {

void MushroomBonus::Awake() {
  EntityLayers::apply(scene());
  if (GameMusicManager* m = LevelLinks::music()) m->PlayMushroomAppearSound();
  rigid = entity().getComponent<eng::Rigidbody>();
  coll = entity().getComponent<eng::BoxCollider>();
  collider2 = child ? child->getComponent<eng::BoxCollider>() : nullptr;
  // Both boxes stay off during the rise so that the block it comes out of cannot push it; Activate
  // turns them on again.
  if (coll) coll->setEnabled(false);
  if (collider2) collider2->setEnabled(false);
  // It rises on the tween alone: no gravity may build up meanwhile.
  if (rigid) rigid->setBodyType(eng::Rigidbody::BodyType::Kinematic);
  tweens().moveY(&entity(), entity().position().y + kRise, 1.0).onComplete([this] { Activate(); });
}

void MushroomBonus::Activate() {
  // Out of the block, it is drawn in front of the blocks (they draw at SortingOrders::Blocks).
  if (auto* sr = entity().getComponent<eng::SpriteRenderer>()) {
    sr->sortingLayer = eng::SortingLayers::Default;
    sr->sortingOrder = SortingOrders::Items;
  }
  if (rigid) rigid->setBodyType(eng::Rigidbody::BodyType::Dynamic);
  if (coll) coll->setEnabled(true);
  if (collider2) collider2->setEnabled(true);
  invoke(&MushroomBonus::ActivateInvoke, 0.1);
}

void MushroomBonus::ActivateInvoke() {
  if (rigid) rigid->setVelocity({velocity, 0});
  started = true;
}

void MushroomBonus::Update() {
  if (!rigid) return;
  const eng::Vec2 v = rigid->velocity();
  // Standing still counts as stuck only once started is set; otherwise the item would be destroyed
  // while waiting for its first push.
  const bool stuck = v.length() < EnemyControllerBase::kStillSpeed;
  if ((started && stuck) || entity().position().y <= EnemyControllerBase::kFallOutY)
    scene().destroy(&entity());
}

void MushroomBonus::TriggerEnter2D(eng::Collider& other) {
  if (!rigid) return;
  const std::string& tag = other.entity().tag;
  eng::Vec2 v = rigid->velocity();
  if (tag == "Physics") {
    // goRight still holds the old direction here, so it is toggled after use. Keeping v.y lets a
    // fall continue through the turn.
    v.x = goRight ? -velocity : velocity;
    goRight = !goRight;
    rigid->setVelocity(v);
  } else if (tag == "BlockTrigger" && std::fabs(v.y) < EnemyControllerBase::kStillSpeed) {
    // The hop leads away from the other entity: with velocity 5, an item at x 3.2 meeting one at 3
    // gets {5, 9}.
    const bool rightOfBlock = entity().position().x > other.entity().position().x;
    rigid->setVelocity({rightOfBlock ? velocity : -velocity, kHopSpeed});
  }
}

}  // namespace game
