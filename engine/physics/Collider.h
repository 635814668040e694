#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"

class b2Body;
class b2Fixture;

namespace eng {

class Entity;
class PhysicsWorld;
class Rigidbody;

// A shape that takes part in the physics world. It is a fixture of the nearest live Rigidbody on its
// own entity or an ancestor and moves with that body; with none it is static and follows its
// entity's transform. Contacts go to the behaviours of this collider's own entity.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool on) { trigger_ = on; }
  // Centre of the shape in the entity's local frame.
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 o) { offset_ = o; }
  // Surface properties of solid contacts.
  float friction() const { return friction_; }
  void setFriction(float f) { friction_ = f; }
  float bounciness() const { return bounciness_; }
  void setBounciness(float b) { bounciness_ = b; }

  // The body this collider is part of; null while it is static (or not in a world).
  Rigidbody* attachedRigidbody() const { return owner_; }
  // The shape's bounds in the world as the physics world last placed it (entity transform otherwise).
  Aabb bounds() const;
  // True while the collider is in the physics world (enabled, entity active, world present).
  bool inWorld() const { return fixture_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Size of the shape in the entity's local units, before the entity's scale.
  virtual Vec2 shapeSize() const = 0;

 private:
  friend class PhysicsWorld;
  friend class SeamFilter;
  friend class ContactRecorder;
  friend class TriggerTracker;
  bool trigger_ = false;
  Vec2 offset_{};
  float friction_ = 0.4f;
  float bounciness_ = 0;

  // Physics-side state, owned by the world.
  PhysicsWorld* world_ = nullptr;
  Rigidbody* owner_ = nullptr;  // null: static, on ownBody_
  b2Body* ownBody_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  bool registered_ = false;
  size_t worldIndex_ = 0;  // place in the world's list
  bool needsAttach_ = true;
  const Entity* attachedParent_ = nullptr;  // the entity's parent when the fixture was made
  // Pose of the entity when the collider's own static body was last placed.
  Vec2 syncedPos_{};
  float syncedSpin_ = 0;
  // Box in the body's frame: centre, half extents, angle (radians).
  Vec2 localCenter_{}, localHalf_{};
  float localAngle_ = 0;
  int layer_ = 0;
  bool sensor_ = false;
  float frictionSet_ = -1, bouncinessSet_ = -1;
  int32_t triggerProxy_ = -1;
  uint64_t movedStep_ = 0;
  // Seam cache: per face (right, top, left, bottom) the stretches where a neighbour continues the
  // surface, valid for one geometry epoch of the world.
  uint64_t seamEpoch_ = 0;
  std::array<std::vector<std::pair<float, float>>, 4> covered_;
};

}  // namespace eng
