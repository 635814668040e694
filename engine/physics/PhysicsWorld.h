#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/RaycastHit.h"

class b2Body;
class b2World;

namespace eng {

class Collider;
class ContactRecorder;
class Entity;
class Rigidbody;
class Scene;
class TriggerTracker;
struct WorldPose;

// The physics of one scene over Box2D; one world unit is one Box2D metre. Each fixed step (after the
// behaviours' FixedUpdate) it moves bodies to transforms changed by hand, steps, writes the bodies
// back to their entities, then dispatches the step's contacts: OnCollisionEnter for solid pairs that
// began touching, OnTriggerEnter / Stay (every step, the first included) / Exit for pairs with a
// trigger. Trigger pairs come from the world's own overlap tests, so they are reported for every
// body type (kinematic-static, kinematic-kinematic and static colliders moved by hand included).
class PhysicsWorld : public SceneSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* of(Scene& scene);
  // What to add to an entity's position when drawing it between the last two steps: the
  // interpolation offset of the nearest body on it or above it (zero for anything not moved by one).
  static Vec2 interpolationOffset(const Entity& e, double alpha);

  void setGravity(Vec2 g);
  Vec2 gravity() const;

  // Physics layers are the entities' `layer` (0..31); by default every layer meets every layer.
  void setLayerCollision(int layerA, int layerB, bool collide);
  bool layersCollide(int layerA, int layerB) const;

  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  // Colliders whose box overlaps the given box.
  std::vector<Collider*> overlapBox(Vec2 center, Vec2 size, bool includeTriggers = true,
                                    uint32_t layerMask = kAllLayers);
  // The nearest collider on the segment from -> to.
  std::optional<RaycastHit> raycast(Vec2 from, Vec2 to, bool includeTriggers = true,
                                    uint32_t layerMask = kAllLayers);

  // Brings the Box2D side up to date with the components and transforms. Runs before every step and
  // query; call it yourself only when reading Box2D directly.
  void sync();

  void fixedStep(double dt) override;
  void onEntityDestroyed(Entity& e) override;

  int velocityIterations = 8;
  int positionIterations = 3;

  // Where the last step's time went, in seconds.
  struct StepTimings {
    double sync = 0, box2d = 0, writeBack = 0, triggers = 0, dispatch = 0;
  };
  const StepTimings& lastStepTimings() const { return timings_; }

  // Steps taken so far.
  uint64_t stepCount() const { return step_; }
  b2World& box2d() { return *world_; }

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class ContactRecorder;
  friend class SeamFilter;
  friend class TriggerTracker;

  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactRecorder> recorder_;
  std::unique_ptr<TriggerTracker> triggers_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  uint32_t layerMasks_[32];
  uint64_t step_ = 0;
  StepTimings timings_;
  // Bumped whenever a static or kinematic shape appears, moves or goes; the seam cache keys on it.
  uint64_t geometryEpoch_ = 1;
  bool attachDirty_ = false;
  bool dispatching_ = false;
  bool badTransformReported_ = false;

  void addBody(Rigidbody* rb);
  void removeBody(Rigidbody* rb);
  void addCollider(Collider* c);
  void removeCollider(Collider* c);

  void createBody(Rigidbody* rb);
  void destroyFixture(Collider* c);
  void attach(Collider* c);
  Rigidbody* ownerOf(const Collider* c) const;
  void syncBody(Rigidbody* rb);
  void syncCollider(Collider* c);
  bool updateGeometry(Collider* c, const WorldPose& pose, Vec2 frameOrigin, float frameSpinDeg);
  static void wakeTouching(b2Body* body);
  void reportBadTransform(const Entity& e);
  void writeBack();
  void refilterAll();
  void dispatch();

  b2Body* bodyOf(const Collider* c) const;
  bool isStatic(const Collider* c) const;
  bool participates(const Collider* c) const;
  bool movedThisStep(const Collider* c) const;
  Aabb worldBox(const Collider* c) const;
  // Whether two boxes, each grown by `skin`, overlap as they are turned (not only their bounds).
  bool boxesOverlap(const Collider* a, const Collider* b, float skin) const;
};

}  // namespace eng
