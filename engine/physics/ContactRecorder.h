#pragma once
#include <box2d/b2_world_callbacks.h>

#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/SeamFilter.h"

namespace eng {

class Collider;
class PhysicsWorld;

// Box2D's callbacks for one world. During a step it only records and filters: solid pairs that began
// touching are kept for dispatch after the step, and contacts on the hidden faces between adjacent
// boxes are switched off (see SeamFilter). Sensors make no Box2D contacts at all: trigger pairs are
// the world's own overlap tests.
class ContactRecorder : public b2ContactListener, public b2ContactFilter {
 public:
  using Pair = std::pair<Ref<Collider>, Ref<Collider>>;

  explicit ContactRecorder(PhysicsWorld& world) : world_(world), seams_(world) {}

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

  // The pairs recorded since the last call.
  std::vector<Pair> takeBegins();

  SeamFilter& seams() { return seams_; }

 private:
  PhysicsWorld& world_;
  SeamFilter seams_;
  std::vector<Pair> begins_;
};

}  // namespace eng
