/*
 * Remembers the first solid neighbour found, by contact or by a per-frame scan, and compares it
 * with the opposite detector's to switch the obstacle marker.
 */
#include "game/entities/BlockNearDetector.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerTracker.h"

namespace game {

void BlockNearDetector::Update() {
  if (!other) scan();
  const bool mineEmpty = !other;
  const bool theirsSet = otherTrigger && otherTrigger->other;
  // The marker shows only when this side is empty and the other is taken; with both sides empty or
  // both taken it stays off.
  if (enemyObstacle) enemyObstacle->setActive(mineEmpty && theirsSet);
}

void BlockNearDetector::OnTriggerEnter(eng::Collider& c) {
  // Neighbours are solid things: ground, walls, blocks (the detector's layer meets nothing else).
  if (!c.isTrigger() && !belongsToMyBlock(c.entity())) record(c.entity());
}

void BlockNearDetector::record(eng::Entity& e) {
  other = &e;
  active = true;
  if (enemyObstacle) enemyObstacle->setActive(false);
}

bool BlockNearDetector::belongsToMyBlock(const eng::Entity& e) const {
  // Climbs to the topmost ancestor, so everything under the same root counts as part of the block.
  const eng::Entity* root = &entity();
  while (root->parent()) root = root->parent();
  for (const eng::Entity* p = &e; p; p = p->parent())
    if (p == root) return true;
  return false;
}

void BlockNearDetector::scan() {
  eng::PhysicsWorld* world = eng::PhysicsWorld::of(scene());
  const auto* box = entity().getComponent<eng::BoxCollider>();
  if (!world || !box) return;
  // Widens the box by two skins on each side, four in total per axis, so a neighbour that merely
  // touches is still found.
  const float skin = 2 * eng::TriggerTracker::kSkin;
  const eng::Vec2 size{box->size().x + 2 * skin, box->size().y + 2 * skin};
  for (eng::Collider* c : world->overlapBox(entity().transformPoint(box->offset()), size, false)) {
    if (belongsToMyBlock(c->entity()) || !world->layersCollide(entity().layer, c->entity().layer)) continue;
    record(c->entity());
    return;
  }
}

}  // namespace game
