/*
 * Answers Box2D's questions during a step: it filters solid pairs by layer, queues those that
 * begin to touch and hands each contact to the seam filter before it is solved.
 */
#include "engine/physics/ContactRecorder.h"

#include <box2d/box2d.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {
Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }
}  // namespace

bool ContactRecorder::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  if (a->IsSensor() || b->IsSensor()) return false;
  const Collider* ca = colliderOf(a);
  const Collider* cb = colliderOf(b);
  // A fixture without a collider has no layer, so it meets everything solid.
  if (!ca || !cb) return true;
  return world_.layersCollide(ca->layer_, cb->layer_);
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  Collider* a = colliderOf(contact->GetFixtureA());
  Collider* b = colliderOf(contact->GetFixtureB());
  // Held as Refs because handlers run after the step, when an earlier one may have destroyed a
  // collider in a later pair.
  if (a && b) begins_.emplace_back(Ref<Collider>(a), Ref<Collider>(b));
}

void ContactRecorder::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
  seams_.apply(contact);
}

std::vector<ContactRecorder::Pair> ContactRecorder::takeBegins() {
  std::vector<Pair> out;
  out.swap(begins_);
  return out;
}

}  // namespace eng
