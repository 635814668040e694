/*
 * Mirrors rigidbodies and colliders into a Box2D world and carries the simulated motion back to
 * their entities. Registering only lists an object; its body or fixture is normally made by the
 * next sync(), which runs before each step and each query. A step then goes in a fixed order:
 * sync, Box2D, write-back, trigger evaluation, and last the handlers. The synced poses hold what
 * entity and body last agreed on, so a difference on either side shows which of them moved. The
 * geometry epoch rises as static shapes change, which outdates the colliders' seam caches.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/physics/WorldPose.h"

namespace eng {

namespace {

// Keeps a box scaled to nothing from becoming a polygon without area, which Box2D cannot use; the
// thinnest box is thus 0.01 across.
constexpr float kMinHalfExtent = 0.005f;

b2BodyType toBox2d(Rigidbody::BodyType t) {
  switch (t) {
    case Rigidbody::BodyType::Kinematic:
      return b2_kinematicBody;
    case Rigidbody::BodyType::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

// Mirrored scales lose their sign and broken numbers become the minimum: -0.3 gives 0.3, while 0
// and NaN give 0.005.
float sane(float v) { return std::isfinite(v) ? std::max(std::fabs(v), kMinHalfExtent) : kMinHalfExtent; }

// updateGeometry() compares the same three values exactly to decide whether a fixture needs
// reshaping.
struct Geometry {
  Vec2 center{}, half{};
  float angle = 0;
  bool operator==(const Geometry&) const = default;
};

// The collider's box in the frame of the body it is a fixture of (origin and spin of the body's
// entity, as last synchronised).
Geometry geometryOf(const WorldPose& p, Vec2 size, Vec2 offset, Vec2 frameOrigin, float frameSpinDeg) {
  const Vec2 worldCenter = p.apply(offset);
  // The half axes go through the entity's full linear transform, so their lengths already include
  // its scale.
  const Vec2 ax = p.applyLinear({size.x * 0.5f, 0}), ay = p.applyLinear({0, size.y * 0.5f});
  Geometry g;
  g.half = {sane(ax.length()), sane(ay.length())};
  // Without rotation or shear the angle is exactly 0. For a box mirrored in x, atan2 would give
  // half a turn, which is the same box but no longer counts as upright.
  const float boxAngle = (p.m[1] == 0 && p.m[2] == 0) ? 0.0f : std::atan2(ax.y, ax.x);
  const Vec2 d = worldCenter - frameOrigin;
  if (frameSpinDeg == 0) {
    g.center = d;
  } else {
    const float a = -frameSpinDeg * kDegToRad, cs = std::cos(a), sn = std::sin(a);
    // Turns the offset back by the frame's spin: in a frame turned 90 degrees, a world offset of
    // (0, 1) becomes (1, 0).
    g.center = {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
  }
  g.angle = boxAngle - frameSpinDeg * kDegToRad;
  // Subtracting the two angles can leave a tiny remainder; snapping it to 0 keeps the shortcuts
  // for upright boxes, which test for exactly 0.
  if (std::fabs(g.angle) < 1e-6f) g.angle = 0;
  if (!std::isfinite(g.center.x) || !std::isfinite(g.center.y)) g.center = {};
  return g;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      recorder_(std::make_unique<ContactRecorder>(*this)),
      triggers_(std::make_unique<TriggerTracker>(*this)) {
  // Every layer meets every other until setLayerCollision() clears a pair.
  std::fill(std::begin(layerMasks_), std::end(layerMasks_), kAllLayers);
  world_->SetContactListener(recorder_.get());
  world_->SetContactFilter(recorder_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Colliders and bodies can outlive the world. With world_ cleared, their later OnDisable or
  // destructor does not call into it.
  for (Collider* c : colliders_) {
    c->world_ = nullptr;
    c->registered_ = false;
    c->fixture_ = nullptr;
    c->ownBody_ = nullptr;
    c->owner_ = nullptr;
  }
  for (Rigidbody* rb : bodies_) {
    rb->world_ = nullptr;
    rb->registered_ = false;
    rb->body_ = nullptr;
  }
  // Leaves b2World without pointers to the recorder while the members are destroyed one after
  // another.
  world_->SetContactListener(nullptr);
  world_->SetContactFilter(nullptr);
}

PhysicsWorld* PhysicsWorld::of(Scene& scene) { return scene.system<PhysicsWorld>(); }

Vec2 PhysicsWorld::interpolationOffset(const Entity& e, double alpha) {
  // Searches from the entity itself upwards, so the nearest body in the world decides; with none
  // the offset is zero.
  for (const Entity* p = &e; p; p = p->parent())
    for (auto& comp : p->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->inWorld())
        return rb->interpolationOffset(alpha);
  return {};
}

void PhysicsWorld::setGravity(Vec2 g) { world_->SetGravity({g.x, g.y}); }

Vec2 PhysicsWorld::gravity() const {
  const b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) {
    logLine("setLayerCollision: layers are 0..31, got " + std::to_string(a) + " and " + std::to_string(b));
    return;
  }
  // Both rows change because layersCollide() reads only the first layer's row: for layers 2 and 5,
  // bit 5 changes in mask 2 and bit 2 in mask 5.
  const uint32_t ba = 1u << a, bb = 1u << b;
  if (collide) {
    layerMasks_[a] |= bb;
    layerMasks_[b] |= ba;
  } else {
    layerMasks_[a] &= ~bb;
    layerMasks_[b] &= ~ba;
  }
  // Pairs already in contact were judged by the old masks; this makes Box2D ask ShouldCollide()
  // again.
  refilterAll();
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  // Layers outside the matrix meet everything.
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
  return (layerMasks_[a] >> b) & 1u;
}

void PhysicsWorld::refilterAll() {
  for (Collider* c : colliders_)
    if (c->fixture_) c->fixture_->Refilter();
}

// ---- registration -------------------------------------------------------------------------------

void PhysicsWorld::addBody(Rigidbody* rb) {
  if (rb->registered_) return;
  rb->registered_ = true;
  rb->world_ = this;
  rb->worldIndex_ = bodies_.size();
  bodies_.push_back(rb);
  // Colliders below this body that have no nearer body now belong to it.
  std::vector<Collider*> below;
  rb->entity().getComponentsInChildren<Collider>(below, true);
  // They are only marked here. The next sync attaches them again, and ownerOf() then picks the
  // nearest body, which may still be another one.
  for (Collider* c : below)
    if (c->registered_) c->needsAttach_ = true;
}

void PhysicsWorld::removeBody(Rigidbody* rb) {
  if (!rb->registered_) return;
  // The last body fills the gap, so removal needs no search but changes the order. Its worldIndex_
  // must follow, or its own removal would take out the wrong entry. If `rb` is last, it simply
  // overwrites itself.
  bodies_[rb->worldIndex_] = bodies_.back();
  bodies_[rb->worldIndex_]->worldIndex_ = rb->worldIndex_;
  bodies_.pop_back();
  // The colliders stay registered and marked, so the next sync gives them to a body further up or
  // makes them static.
  for (Collider* c : colliders_) {
    if (c->owner_ != rb) continue;
    triggers_->removeProxy(c);
    c->fixture_ = nullptr;  // freed with the body below
    c->owner_ = nullptr;
    c->needsAttach_ = true;
  }
  if (rb->body_) {
    // Saving the state and waking the neighbours need the live body; DestroyBody frees it together
    // with its contact list.
    rb->saveState();
    wakeTouching(rb->body_);
    if (rb->body_->GetType() == b2_staticBody) ++geometryEpoch_;
    world_->DestroyBody(rb->body_);
    rb->body_ = nullptr;
  }
  rb->registered_ = false;
  rb->world_ = nullptr;
}

void PhysicsWorld::addCollider(Collider* c) {
  if (c->registered_) return;
  c->registered_ = true;
  c->world_ = this;
  // No fixture yet: waiting for the sync lets a body that registers later in the same frame still
  // become the owner.
  c->needsAttach_ = true;
  c->worldIndex_ = colliders_.size();
  colliders_.push_back(c);
}

void PhysicsWorld::removeCollider(Collider* c) {
  if (!c->registered_) return;
  // Comes first because it still uses the triggers, the owner and the Box2D objects; after this
  // only the list entry is left to remove.
  destroyFixture(c);
  colliders_[c->worldIndex_] = colliders_.back();
  colliders_[c->worldIndex_]->worldIndex_ = c->worldIndex_;
  colliders_.pop_back();
  c->registered_ = false;
  c->world_ = nullptr;
}

// Handles the components of this entity alone, not those of its children.
void PhysicsWorld::onEntityDestroyed(Entity& e) {
  for (auto& comp : e.components()) {
    if (auto* c = dynamic_cast<Collider*>(comp.get())) {
      triggers_->forget(c, true);
      removeCollider(c);
    } else if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) {
      removeBody(rb);
    }
  }
}

// ---- Box2D objects ------------------------------------------------------------------------------

void PhysicsWorld::createBody(Rigidbody* rb) {
  WorldPose pose = WorldPose::of(rb->entity());
  // A body must have numbers to start from, so a broken transform starts it at the default pose.
  if (!pose.finite()) {
    reportBadTransform(rb->entity());
    pose = WorldPose{};
  }
  b2BodyDef def;
  def.type = toBox2d(rb->type_);
  def.position = {pose.t.x, pose.t.y};
  // Entities and rigidbodies keep angles in degrees, Box2D in radians: 180 becomes about 3.14. The
  // same holds for the angular velocity below.
  def.angle = pose.spinDeg * kDegToRad;
  def.linearVelocity = {rb->velocity_.x, rb->velocity_.y};
  def.angularVelocity = rb->angularVelocity_ * kDegToRad;
  def.linearDamping = rb->linearDrag_;
  def.angularDamping = rb->angularDrag_;
  def.fixedRotation = rb->fixedRotation_;
  def.bullet = rb->bullet_;
  def.gravityScale = rb->gravityScale_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  rb->body_ = world_->CreateBody(&def);
  // From here on entity and body count as agreeing, so the next sync does not move the body again.
  // Equal previous and current positions leave no motion to interpolate.
  rb->syncedPos_ = pose.t;
  rb->syncedSpin_ = pose.spinDeg;
  rb->bodyAngle_ = rb->body_->GetAngle();
  rb->prevPos_ = rb->curPos_ = pose.t;
  rb->applyMass();
  if (rb->type_ == Rigidbody::BodyType::Static) ++geometryEpoch_;
}

Rigidbody* PhysicsWorld::ownerOf(const Collider* c) const {
  // Begins at the collider's own entity, so the nearest registered body wins. registered_ is
  // tested rather than body_ because the Box2D body may not exist yet; attach() creates it then.
  for (const Entity* e = &c->entity(); e; e = e->parent())
    for (auto& comp : e->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->registered_) return rb;
  return nullptr;
}

void PhysicsWorld::destroyFixture(Collider* c) {
  triggers_->removeProxy(c);
  // A static collider's own body takes the fixture with it. On a shared body only the fixture
  // goes, and the owner's mass is worked out again from what remains.
  if (c->ownBody_) {
    wakeTouching(c->ownBody_);
    world_->DestroyBody(c->ownBody_);
    ++geometryEpoch_;
  } else if (c->fixture_) {
    b2Body* body = c->fixture_->GetBody();
    if (body->GetType() == b2_staticBody) ++geometryEpoch_;
    // Must precede DestroyFixture, which also removes the contacts that lead to the neighbours.
    wakeTouching(body);
    body->DestroyFixture(c->fixture_);
    if (c->owner_) c->owner_->applyMass();
  }
  c->ownBody_ = nullptr;
  c->fixture_ = nullptr;
  c->owner_ = nullptr;
  c->needsAttach_ = true;
}

void PhysicsWorld::attach(Collider* c) {
  // Makes the call usable for a first attachment and for a change of owner alike; without an old
  // fixture it only resets the fields.
  destroyFixture(c);
  Rigidbody* owner = ownerOf(c);
  b2Body* body = nullptr;
  Vec2 origin;
  float spin = 0;
  if (owner) {
    if (!owner->body_) createBody(owner);
    body = owner->body_;
    // The shape is measured from the pose the body was last matched to, the same frame
    // syncCollider() uses when it looks for changes.
    origin = owner->syncedPos_;
    spin = owner->syncedSpin_;
  } else {
    WorldPose pose = WorldPose::of(c->entity());
    if (!pose.finite()) {
      reportBadTransform(c->entity());
      pose = WorldPose{};
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = {pose.t.x, pose.t.y};
    def.angle = pose.spinDeg * kDegToRad;
    body = c->ownBody_ = world_->CreateBody(&def);
    // The collider does for its own body what a Rigidbody does for its: it remembers the pose, so
    // a later move of the entity is noticed.
    c->syncedPos_ = origin = pose.t;
    c->syncedSpin_ = spin = pose.spinDeg;
    ++geometryEpoch_;
  }
  const Geometry g = geometryOf(WorldPose::of(c->entity()), c->shapeSize(), c->offset_, origin, spin);
  b2PolygonShape box;
  box.SetAsBox(g.half.x, g.half.y, {g.center.x, g.center.y}, g.angle);
  b2FixtureDef fd;
  fd.shape = &box;
  fd.density = 1;
  fd.friction = c->friction_;
  fd.restitution = c->bounciness_;
  fd.isSensor = c->trigger_;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
  c->owner_ = owner;
  // From here to the angle, the fields record what the fixture was built with; syncCollider()
  // compares them with the current settings and sends on only the differences.
  c->attachedParent_ = c->entity().parent();
  c->layer_ = c->entity().layer;
  c->sensor_ = c->trigger_;
  c->frictionSet_ = c->friction_;
  c->bouncinessSet_ = c->bounciness_;
  c->localCenter_ = g.center;
  c->localHalf_ = g.half;
  c->localAngle_ = g.angle;
  // Appearing is not moving: a static shape placed over a static trigger reports nothing.
  c->fixture_ = body->CreateFixture(&fd);
  c->needsAttach_ = false;
  if (owner) owner->applyMass();
  if (c->trigger_) triggers_->updateProxy(c);
}

// ---- synchronisation ----------------------------------------------------------------------------

void PhysicsWorld::sync() {
  if (world_->IsLocked()) return;  // never inside a step; the next step syncs
  // Bodies go first because colliders are measured against their owner's synced pose, which must
  // be up to date by then.
  for (size_t i = 0; i < bodies_.size(); ++i) syncBody(bodies_[i]);
  for (size_t i = 0; i < colliders_.size(); ++i) syncCollider(colliders_[i]);
}

void PhysicsWorld::syncBody(Rigidbody* rb) {
  if (!rb->body_) {
    createBody(rb);
    return;
  }
  const WorldPose pose = WorldPose::of(rb->entity());
  // Exact comparison works because writeBack() stores the pose read back from the entity, so
  // simulated motion does not look like a move by hand.
  if (pose.t == rb->syncedPos_ && pose.spinDeg == rb->syncedSpin_) return;
  // NaN equals nothing, so a broken pose gets past the comparison above and must be stopped before
  // SetTransform.
  if (!pose.finite()) {
    reportBadTransform(rb->entity());
    return;
  }
  // Moved by hand or by a tween: the body jumps there.
  const bool spun = pose.spinDeg != rb->syncedSpin_;
  // If only the position changed, the body keeps its own angle instead of one rounded through
  // degrees.
  const float angle = spun ? pose.spinDeg * kDegToRad : rb->body_->GetAngle();
  if (rb->body_->GetType() != b2_dynamicBody) wakeTouching(rb->body_);
  rb->body_->SetTransform({pose.t.x, pose.t.y}, angle);
  rb->body_->SetAwake(true);
  rb->syncedPos_ = pose.t;
  rb->syncedSpin_ = pose.spinDeg;
  rb->bodyAngle_ = rb->body_->GetAngle();
  // Equal positions make the jump immediate; otherwise drawing would slide the entity across the
  // gap.
  rb->prevPos_ = rb->curPos_ = pose.t;
  // Stamped one ahead because fixedStep() raises step_ after the sync: at step 41 the stamp is 42,
  // which movedThisStep() finds during step 42.
  rb->movedStep_ = step_ + 1;
  if (rb->body_->GetType() == b2_staticBody) ++geometryEpoch_;
}

void PhysicsWorld::syncCollider(Collider* c) {
  // Re-parented: the nearest body may be another one now.
  if (c->fixture_ && c->entity().parent() != c->attachedParent_) c->needsAttach_ = true;
  if (c->needsAttach_) {
    attach(c);
    return;
  }
  if (!c->fixture_) return;
  const WorldPose pose = WorldPose::of(c->entity());
  if (!pose.finite()) {
    reportBadTransform(c->entity());
    return;
  }
  Vec2 origin;
  float spin;
  // Measured from the owner, a collider counts as changed only when it moves relative to its body,
  // not when both move together.
  if (c->owner_) {
    origin = c->owner_->syncedPos_;
    spin = c->owner_->syncedSpin_;
  } else {
    if (!(pose.t == c->syncedPos_) || pose.spinDeg != c->syncedSpin_) {
      wakeTouching(c->ownBody_);
      c->ownBody_->SetTransform({pose.t.x, pose.t.y}, pose.spinDeg * kDegToRad);
      c->syncedPos_ = pose.t;
      c->syncedSpin_ = pose.spinDeg;
      c->movedStep_ = step_ + 1;
      ++geometryEpoch_;
    }
    origin = pose.t;
    spin = pose.spinDeg;
  }
  updateGeometry(c, pose, origin, spin);
  if (c->trigger_ != c->sensor_) {
    c->sensor_ = c->trigger_;
    // Refiltering has to follow, because ShouldCollide() turns sensors away: a collider that
    // becomes a trigger loses its solid contacts, and one that becomes solid can gain them.
    c->fixture_->SetSensor(c->trigger_);
    c->fixture_->Refilter();
    if (c->trigger_)
      triggers_->updateProxy(c);
    else
      triggers_->removeProxy(c);
    if (isStatic(c)) ++geometryEpoch_;
  }
  if (c->entity().layer != c->layer_) {
    c->layer_ = c->entity().layer;
    c->fixture_->Refilter();
  }
  // The assignment inside the call records the value sent, so an unchanged setting costs one
  // comparison per sync.
  if (c->friction_ != c->frictionSet_) c->fixture_->SetFriction(c->frictionSet_ = c->friction_);
  if (c->bounciness_ != c->bouncinessSet_) c->fixture_->SetRestitution(c->bouncinessSet_ = c->bounciness_);
}

bool PhysicsWorld::updateGeometry(Collider* c, const WorldPose& pose, Vec2 origin, float spin) {
  const Geometry g = geometryOf(pose, c->shapeSize(), c->offset_, origin, spin);
  if (g.center == c->localCenter_ && g.half == c->localHalf_ && g.angle == c->localAngle_) return false;
  c->localCenter_ = g.center;
  c->localHalf_ = g.half;
  c->localAngle_ = g.angle;
  // Reshape in place: a new fixture would end and begin its contacts again.
  auto* box = static_cast<b2PolygonShape*>(c->fixture_->GetShape());
  // The shape is known to be a polygon because attach() builds every fixture from a
  // b2PolygonShape.
  box->SetAsBox(g.half.x, g.half.y, {g.center.x, g.center.y}, g.angle);
  b2Body* body = c->fixture_->GetBody();
  if (body->GetType() == b2_staticBody) wakeTouching(body);
  body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broadphase boxes
  if (body->GetType() != b2_staticBody) body->SetAwake(true);
  // Mass and its centre depend on the box's size and place, so the owner works them out again.
  if (c->owner_) c->owner_->applyMass();
  c->movedStep_ = step_ + 1;
  if (isStatic(c)) ++geometryEpoch_;
  if (c->sensor_) triggers_->updateProxy(c);
  return true;
}

void PhysicsWorld::writeBack() {
  for (Rigidbody* rb : bodies_) {
    b2Body* body = rb->body_;
    if (!body) continue;
    const b2Vec2 p = body->GetPosition();
    const Vec2 pos{p.x, p.y};
    // Done before the early exit below, so a body at rest ends with both positions equal and
    // nothing left to interpolate.
    rb->prevPos_ = rb->curPos_;
    rb->curPos_ = pos;
    const bool moved = !(pos == rb->syncedPos_);
    const bool spun = body->GetAngle() != rb->bodyAngle_;
    if (!moved && !spun) continue;
    Entity& e = rb->entity();
    if (moved) {
      // Box2D works in world coordinates, so a child is set by world position; without a parent
      // local and world are the same. z is kept, as the simulation is flat.
      if (e.parent()) {
        e.setPosition({pos.x, pos.y, e.position().z});
      } else {
        e.setLocalPosition({pos.x, pos.y, e.localPosition().z});
      }
    }
    if (spun) {
      Vec3 r = e.localRotation();
      // Adds only the change since the last step, so an entity turned past 360 degrees is not
      // wrapped: from 0.1 to 0.2 radians adds about 5.73 degrees.
      r.z += (body->GetAngle() - rb->bodyAngle_) / kDegToRad;
      e.setLocalRotation(r);
      rb->bodyAngle_ = body->GetAngle();
    }
    // Read back instead of reusing the body's numbers: passing through the parent's transform can
    // round them, and the next sync would take the difference for a move by hand.
    const WorldPose pose = WorldPose::of(e);
    rb->syncedPos_ = pose.t;
    rb->syncedSpin_ = pose.spinDeg;
  }
}

// ---- stepping -----------------------------------------------------------------------------------

void PhysicsWorld::fixedStep(double dt) {
  using Clock = std::chrono::steady_clock;
  // Returns the seconds since `t` and moves `t` up to now, so the stages are timed back to back.
  auto since = [](Clock::time_point& t) {
    const Clock::time_point now = Clock::now();
    const double s = std::chrono::duration<double>(now - t).count();
    t = now;
    return s;
  };
  Clock::time_point t = Clock::now();
  sync();
  timings_.sync = since(t);
  // Must stand between sync and evaluation, so that stamps of step_ + 1 set by the sync match the
  // step being evaluated.
  ++step_;
  world_->Step(static_cast<float>(dt), velocityIterations, positionIterations);
  timings_.box2d = since(t);
  writeBack();
  timings_.writeBack = since(t);
  // Handlers come after this, so all trigger pairs are judged on the state the step left, before
  // game code can change it.
  triggers_->evaluate();
  timings_.triggers = since(t);
  dispatch();
  timings_.dispatch = since(t);
}

void PhysicsWorld::dispatch() {
  dispatching_ = true;
  for (auto& [a, b] : recorder_->takeBegins()) {
    if (!participates(a.get()) || !participates(b.get())) continue;
    TriggerTracker::deliverCollision(a.get(), b.get());
    // Tested again because the first handler may have disabled or destroyed either collider.
    if (!participates(a.get()) || !participates(b.get())) continue;
    TriggerTracker::deliverCollision(b.get(), a.get());
  }
  triggers_->dispatch();
  dispatching_ = false;
}

// ---- helpers ------------------------------------------------------------------------------------

void PhysicsWorld::reportBadTransform(const Entity& e) {
  // A broken transform would poison Box2D's trees; the shape stays where it was instead.
  if (badTransformReported_) return;
  badTransformReported_ = true;
  // Logged only while the flag is unset; a broken transform is met again on every sync and would
  // flood the log.
  logLine("physics: " + e.name + " has a transform that is not a number; its shapes keep their last place");
}

void PhysicsWorld::wakeTouching(b2Body* body) {
  // Box2D leaves a sleeping body asleep when its support moves or goes; it would hang in the air.
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

b2Body* PhysicsWorld::bodyOf(const Collider* c) const {
  return c->fixture_ ? c->fixture_->GetBody() : nullptr;
}

bool PhysicsWorld::isStatic(const Collider* c) const {
  const b2Body* b = bodyOf(c);
  // A collider without a fixture has no body to move it, so it counts as static.
  return !b || b->GetType() == b2_staticBody;
}

bool PhysicsWorld::participates(const Collider* c) const {
  // Also accepts null, which a Ref may yield. An entity waiting to be destroyed is left out even
  // though its fixture still exists.
  return c && c->fixture_ && c->registered_ && !c->entity().destroyRequested();
}

bool PhysicsWorld::movedThisStep(const Collider* c) const {
  // A collider counts as moved when it or the body carrying it was stamped, since moving a body by
  // hand does not stamp its colliders.
  const uint64_t stamp = c->owner_ ? c->owner_->movedStep_ : 0;
  return c->movedStep_ == step_ || stamp == step_;
}

Aabb PhysicsWorld::worldBox(const Collider* c) const {
  if (!c->fixture_) return c->bounds();
  // Taken from the body rather than the entity, so the box is where Box2D has it.
  const b2Transform& xf = c->fixture_->GetBody()->GetTransform();
  const b2Vec2 center = b2Mul(xf, b2Vec2(c->localCenter_.x, c->localCenter_.y));
  const float angle = xf.q.GetAngle() + c->localAngle_;
  float ex = c->localHalf_.x, ey = c->localHalf_.y;
  if (angle != 0) {
    const float cs = std::fabs(std::cos(angle)), sn = std::fabs(std::sin(angle));
    // Bounds of the turned box: half extents of (1, 1) at 45 degrees give about 1.41 each way.
    ex = cs * c->localHalf_.x + sn * c->localHalf_.y;
    ey = sn * c->localHalf_.x + cs * c->localHalf_.y;
  }
  return {{center.x - ex, center.y - ey}, {center.x + ex, center.y + ey}};
}

bool PhysicsWorld::boxesOverlap(const Collider* a, const Collider* b, float skin) const {
  // A cheap test that settles most distant pairs. Each box grows by `skin` on every side, so with
  // 0.01 two boxes 0.015 apart still overlap.
  if (!worldBox(a).expanded(skin).overlaps(worldBox(b).expanded(skin))) return false;
  if (!a->fixture_ || !b->fixture_) return true;
  struct Box {
    b2Vec2 c, ax, ay;  // centre and the two half axes
    float hx, hy;
  };
  auto boxOf = [&](const Collider* k) {
    const b2Transform& xf = k->fixture_->GetBody()->GetTransform();
    const float angle = xf.q.GetAngle() + k->localAngle_;
    Box out{b2Mul(xf, b2Vec2(k->localCenter_.x, k->localCenter_.y)),
            {std::cos(angle), std::sin(angle)},
            {-std::sin(angle), std::cos(angle)},
            k->localHalf_.x + skin,
            k->localHalf_.y + skin};
    return out;
  };
  const Box p = boxOf(a), q = boxOf(b);
  // Upright boxes are settled by their bounds alone.
  if (p.ax.y == 0 && q.ax.y == 0) return true;
  const b2Vec2 d = q.c - p.c;
  // Boxes are apart if their shadows on one of the four edge directions are. Take unit boxes, one
  // at the origin turned 45 degrees, one upright at (1, 1): their bounds overlap, but along the
  // diagonal the centres are 1.41 apart and the shadows reach 0.5 + 0.71 = 1.21, so the answer is
  // false.
  for (const b2Vec2& u : {p.ax, p.ay, q.ax, q.ay}) {
    const float rp = p.hx * std::fabs(b2Dot(u, p.ax)) + p.hy * std::fabs(b2Dot(u, p.ay));
    const float rq = q.hx * std::fabs(b2Dot(u, q.ax)) + q.hy * std::fabs(b2Dot(u, q.ay));
    if (std::fabs(b2Dot(d, u)) > rp + rq) return false;
  }
  return true;
}

// ---- queries ------------------------------------------------------------------------------------

namespace {

bool inMask(int layer, uint32_t mask) {
  // A layer outside 0..31 has no bit, so it is found only when the caller asks for all layers.
  if (layer < 0 || layer >= 32) return mask == PhysicsWorld::kAllLayers;
  return (mask >> layer) & 1u;
}

struct OverlapQuery : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    // Only collects; filtering waits until the tree walk is over. Returning true keeps the walk
    // going.
    found.push_back(f);
    return true;
  }
};

struct NearestRay : b2RayCastCallback {
  std::function<bool(b2Fixture*)> accept;
  b2Fixture* fixture = nullptr;
  b2Vec2 point{0, 0}, normal{0, 0};
  float fraction = 1;
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
    if (!accept(f)) return -1;  // ignore and go on
    fixture = f;
    point = p;
    normal = n;
    fraction = frac;
    // Shortens the ray to this hit: after one at 0.6, another at 0.8 is no longer reported, while
    // one at 0.3 replaces it.
    return frac;  // only nearer hits from now on
  }
};

}  // namespace

std::vector<Collider*> PhysicsWorld::overlapBox(Vec2 center, Vec2 size, bool includeTriggers,
                                                uint32_t layerMask) {
  // Brings in colliders added or moved since the last step, so the query sees the scene as it is
  // now.
  sync();
  // A negative size describes the same box as a positive one; without fabs the lower bound would
  // lie above the upper.
  const Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  const Aabb box{center - h, center + h};
  OverlapQuery q;
  b2AABB aabb;
  aabb.lowerBound = {box.min.x, box.min.y};
  aabb.upperBound = {box.max.x, box.max.y};
  world_->QueryAABB(&q, aabb);
  std::vector<Collider*> out;
  for (b2Fixture* f : q.found) {
    auto* c = reinterpret_cast<Collider*>(f->GetUserData().pointer);
    if (!participates(c) || (!includeTriggers && c->trigger_) || !inMask(c->entity().layer, layerMask))
      continue;
    // Box2D's tree stores enlarged boxes and may report near misses, so the bounds are tested
    // again. Merely touching does not count, and a turned collider counts by its bounds.
    if (worldBox(c).overlaps(box)) out.push_back(c);
  }
  return out;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 from, Vec2 to, bool includeTriggers,
                                                uint32_t layerMask) {
  sync();
  // A ray without length has no direction, which Box2D's ray cast needs.
  if ((to - from).length() <= 0) return std::nullopt;
  NearestRay ray;
  ray.accept = [&](b2Fixture* f) {
    auto* c = reinterpret_cast<Collider*>(f->GetUserData().pointer);
    return participates(c) && (includeTriggers || !c->trigger_) && inMask(c->entity().layer, layerMask);
  };
  world_->RayCast(&ray, {from.x, from.y}, {to.x, to.y});
  if (!ray.fixture) return std::nullopt;
  RaycastHit hit;
  hit.collider = reinterpret_cast<Collider*>(ray.fixture->GetUserData().pointer);
  hit.point = {ray.point.x, ray.point.y};
  hit.normal = {ray.normal.x, ray.normal.y};
  // The share of the way from `from` to `to`: a hit at x = 4 on a ray from 0 to 10 gives 0.4.
  hit.fraction = ray.fraction;
  return hit;
}

}  // namespace eng
