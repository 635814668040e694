/*
 * Decides whether a contact counts as a hit from below and plays the bump; blocks compute their
 * path once and pass it to each bump.
 */
#include "game/entities/BlockHit.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/entities/LevelLinks.h"

namespace game {

bool BlockHit::byRisingHead(eng::Collider& other, bool strictlyRising) {
  if (other.entity().tag != "PlayerHead" || LevelLinks::playerDead()) return false;
  const eng::Rigidbody* body = LevelLinks::playerBody();
  // Falls back to the body the head collider is attached to; with neither, the contact is no hit.
  if (!body) body = other.attachedRigidbody();
  if (!body) return false;
  const float vy = body->velocity().y;
  return strictlyRising ? vy > 0 : vy >= 0;
}

// A block at y = 2 gives the points 2.3 and 2, so the bump ends exactly at its resting place.
std::vector<eng::Vec3> BlockHit::pathFor(eng::Vec3 p) { return {{p.x, p.y + kBumpHeight, p.z}, p}; }

void BlockHit::bump(eng::Entity& part, const std::vector<eng::Vec3>& path) {
  // The path starts where the part is, so it rises to the first point and comes back.
  std::vector<eng::Vec3> points{part.position()};
  points.insert(points.end(), path.begin(), path.end());
  part.scene().tweens().movePath(&part, points, kBumpTime).ease(eng::Ease::Linear);
}

}  // namespace game
