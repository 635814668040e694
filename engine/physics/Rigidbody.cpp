/*
 * Holds a component's physics settings and mirrors them into its Box2D body while one exists.
 * Enabling registers the component with the scene's PhysicsWorld; disabling or destroying it takes
 * it out again. Property setters store the value and also push it to the body if there is one, so
 * they work without it; getters of live state read the body first and fall back to the stored
 * value. Angles are degrees here and radians in Box2D.
 */
#include "engine/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldPose.h"

namespace eng {

namespace {
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

b2BodyType toBox2d(Rigidbody::BodyType t) {
  if (t == Rigidbody::BodyType::Kinematic) return b2_kinematicBody;
  if (t == Rigidbody::BodyType::Static) return b2_staticBody;
  return b2_dynamicBody;
}
}  // namespace

Rigidbody::~Rigidbody() {
  if (world_) world_->removeBody(this);
}

void Rigidbody::OnEnable() {
  PhysicsWorld* w = PhysicsWorld::of(scene());
  if (!w) {
    logLine("Rigidbody on " + entity().name + ": the scene has no PhysicsWorld; it takes no part in physics");
    return;
  }
  w->addBody(this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->removeBody(this);
}

// Copies the live speeds into the fields that velocity() and angularVelocity() return once body_
// is null, so the motion is not lost with the body.
void Rigidbody::saveState() {
  if (!body_) return;
  const b2Vec2 v = body_->GetLinearVelocity();
  velocity_ = {v.x, v.y};
  angularVelocity_ = body_->GetAngularVelocity() / kDegToRad;
}

// Box2D derives mass and inertia from the fixtures; this puts mass_ in place of the mass and
// scales the inertia by the same ratio. With a derived mass of 4, an inertia of 2 and mass_ 1, the
// inertia becomes 0.5. It must run again after calls that make Box2D recompute the mass, such as
// SetType and SetFixedRotation.
void Rigidbody::applyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  const float m = mass_ > 0 ? mass_ : 1.0f;
  if (md.mass > 0) {
    md.I *= m / md.mass;
  } else {
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = m;
  body_->SetMassData(&md);
}

void Rigidbody::setBodyType(BodyType type) {
  if (type == type_) return;
  const bool staticInvolved = type == BodyType::Static || type_ == BodyType::Static;
  type_ = type;
  if (!body_) return;
  // Comes before SetType, which deletes the body's contacts and with them the record of what it
  // touches.
  PhysicsWorld::wakeTouching(body_);
  body_->SetType(toBox2d(type));
  body_->SetAwake(true);
  applyMass();
  // SeamFilter caches the hidden faces of static boxes under this epoch, so a box joining or
  // leaving the static ground must outdate them.
  if (staticInvolved && world_) ++world_->geometryEpoch_;
}

Vec2 Rigidbody::velocity() const {
  if (!body_) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody::setVelocity(Vec2 v) {
  if (!finite(v)) return;  // a NaN speed would carry the body off into nowhere
  velocity_ = v;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

void Rigidbody::setGravityScale(float scale) {
  if (!std::isfinite(scale)) return;
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    // A sleeping body is not simulated and would not react to the new gravity.
    body_->SetAwake(true);
  }
}

void Rigidbody::setLinearDrag(float drag) {
  linearDrag_ = std::isfinite(drag) && drag > 0 ? drag : 0;
  if (body_) body_->SetLinearDamping(linearDrag_);
}

void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = std::isfinite(drag) && drag > 0 ? drag : 0;
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody::setMass(float mass) {
  mass_ = std::isfinite(mass) && mass > 0 ? mass : 1.0f;
  applyMass();
}

void Rigidbody::addImpulse(Vec2 impulse) {
  if (!finite(impulse)) return;
  if (body_) {
    body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
  } else if (type_ == BodyType::Dynamic) {
    // Without a body the impulse goes into the stored velocity: 6 on a mass of 2 adds 3.
    velocity_ = velocity_ + impulse * (1.0f / (mass_ > 0 ? mass_ : 1.0f));
  }
}

void Rigidbody::addForce(Vec2 force) {
  if (!finite(force)) return;
  if (body_) body_->ApplyForceToCenter({force.x, force.y}, true);
}

float Rigidbody::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() / kDegToRad : angularVelocity_;
}

void Rigidbody::setAngularVelocity(float degPerSecond) {
  if (!std::isfinite(degPerSecond)) return;
  angularVelocity_ = degPerSecond;
  if (body_) body_->SetAngularVelocity(degPerSecond * kDegToRad);
}

void Rigidbody::setFixedRotation(bool on) {
  fixedRotation_ = on;
  if (body_) {
    body_->SetFixedRotation(on);
    applyMass();
  }
}

void Rigidbody::setBullet(bool on) {
  bullet_ = on;
  if (body_) body_->SetBullet(on);
}

Vec2 Rigidbody::position() const {
  if (!body_) return entity().position().xy();
  const b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

void Rigidbody::setPosition(Vec2 p) {
  if (!finite(p)) return;
  Entity& e = entity();
  e.setPosition({p.x, p.y, e.position().z});
  if (!body_) return;
  const WorldPose pose = WorldPose::of(e);
  PhysicsWorld::wakeTouching(body_);
  body_->SetTransform({pose.t.x, pose.t.y}, body_->GetAngle());
  body_->SetAwake(true);
  // Recording the pose as synced keeps it from being taken for a move by hand later; equal
  // prevPos_ and curPos_ leave nothing to interpolate.
  syncedPos_ = pose.t;
  prevPos_ = curPos_ = pose.t;
  if (world_) {
    movedStep_ = world_->step_ + 1;
    if (type_ == BodyType::Static) ++world_->geometryEpoch_;
  }
}

// If the last step went from 0 to 1 and d is 0.5, curPos_ becomes 1.5 and alpha 0.5 draws at 0.75.
void Rigidbody::carryBy(Vec2 d) {
  if (!finite(d)) return;
  Entity& e = entity();
  const Vec3 at = e.position();
  e.setPosition({at.x + d.x, at.y + d.y, at.z});
  if (!body_) return;
  const WorldPose pose = WorldPose::of(e);
  body_->SetTransform({pose.t.x, pose.t.y}, body_->GetAngle());
  body_->SetAwake(true);
  syncedPos_ = pose.t;
  curPos_ = pose.t;  // prevPos_ stays: the shift is drawn as part of the step's motion
}

float Rigidbody::rotation() const {
  return body_ ? body_->GetAngle() / kDegToRad : WorldPose::of(entity()).spinDeg;
}

Vec2 Rigidbody::interpolatedPosition(double alpha) const {
  if (!body_) return position();
  const float a = static_cast<float>(alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha));
  return prevPos_ + (curPos_ - prevPos_) * a;
}

Vec2 Rigidbody::interpolationOffset(double alpha) const {
  if (!body_) return {};
  return interpolatedPosition(alpha) - curPos_;
}

}  // namespace eng
