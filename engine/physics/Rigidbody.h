#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace eng {

class PhysicsWorld;

// A body in the physics world; the colliders on its entity and on descendants without a body of their
// own are its fixtures. The world moves the entity to the body after every step, and moves the body
// to the entity when the transform was changed by hand (a teleport).
//
// Rendering: entity positions hold the latest step. For smooth motion at any display rate draw a
// body's subtree shifted by interpolationOffset(alpha), alpha being the frame's position between the
// last two steps (Engine::interpolationAlpha()).
//
// Values that are not numbers (NaN, infinity) are ignored by the setters; a mass of 0 or less reads 1.
class Rigidbody : public Component {
 public:
  enum class BodyType { Dynamic, Kinematic, Static };

  BodyType bodyType() const { return type_; }
  void setBodyType(BodyType type);
  bool isKinematic() const { return type_ == BodyType::Kinematic; }
  bool isDynamic() const { return type_ == BodyType::Dynamic; }

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  // Velocity loss per second, as v *= 1 / (1 + dt * drag) each step.
  float linearDrag() const { return linearDrag_; }
  void setLinearDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  // Mass is set, not derived from the collider sizes (default 1), so impulses mean the same for
  // every shape.
  float mass() const { return mass_; }
  void setMass(float mass);
  // Changes the velocity by impulse / mass at once (dynamic bodies only).
  void addImpulse(Vec2 impulse);
  // A force applied over the next step (dynamic bodies only).
  void addForce(Vec2 force);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void setAngularVelocity(float degPerSecond);
  bool fixedRotation() const { return fixedRotation_; }
  void setFixedRotation(bool on);
  // Continuous collision also against other moving bodies, for small fast things.
  bool isBullet() const { return bullet_; }
  void setBullet(bool on);

  // World position of the body (the entity's while the body is not in a world).
  Vec2 position() const;
  // Teleports body and entity; no interpolation across the jump.
  void setPosition(Vec2 p);
  // Moves body and entity by d as part of the last step, so the drawn motion runs on smoothly
  // (a passenger carried by what it stands on), where setPosition would jump.
  void carryBy(Vec2 d);
  // Spin in degrees.
  float rotation() const;

  // Position between the two latest steps: alpha 0 is the one before, 1 the latest.
  Vec2 interpolatedPosition(double alpha) const;
  // interpolatedPosition(alpha) - position(): what to add to the drawn positions of this body's subtree.
  Vec2 interpolationOffset(double alpha) const;

  bool inWorld() const { return body_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  ~Rigidbody() override;

 private:
  friend class PhysicsWorld;
  BodyType type_ = BodyType::Dynamic;
  Vec2 velocity_{};
  float gravityScale_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  float mass_ = 1;
  float angularVelocity_ = 0;  // degrees per second
  bool fixedRotation_ = true;
  bool bullet_ = false;

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  bool registered_ = false;
  size_t worldIndex_ = 0;  // place in the world's list
  // What the world last wrote to (or read from) the entity, to spot moves by hand.
  Vec2 syncedPos_{};
  float syncedSpin_ = 0;
  float bodyAngle_ = 0;  // radians, as Box2D last had it
  Vec2 prevPos_{}, curPos_{};
  uint64_t movedStep_ = 0;

  void saveState();
  void applyMass();
};

}  // namespace eng
