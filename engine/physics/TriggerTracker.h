#pragma once
#include <box2d/b2_dynamic_tree.h>

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class Behaviour;
class Collider;
class PhysicsWorld;

// Which colliders overlap a trigger, step by step. Pairs are found with the world's broadphase and a
// tree of the trigger boxes: every collider on a moving body (or a static one moved this step) looks
// for triggers around it, every trigger on a moving body looks for anything around it, and pairs of
// the previous step are checked again. Static pairs that never moved are not reported, as no motion
// made them meet.
class TriggerTracker {
 public:
  explicit TriggerTracker(PhysicsWorld& world) : world_(world) {}

  // Keeps the trigger tree in step with a trigger collider (or removes a collider that is no longer one).
  void updateProxy(Collider* c);
  void removeProxy(Collider* c);
  // Works out the pairs of the step just taken.
  void evaluate();
  // Sends Exit for pairs that ended, Enter for new ones, Stay for all current ones, then Exit for
  // pairs that a handler ended during the dispatch.
  void dispatch();
  // Drops every pair of a collider about to be freed; with notify the other side gets its Exit now.
  void forget(Collider* c, bool notify);

  size_t pairCount() const { return pairs_.size(); }

  // Two boxes overlap when their skins do: each box grows by this much (Box2D's polygon skin).
  static constexpr float kSkin = 0.01f;

  enum class Event { Enter, Stay, Exit };
  // Calls the event on every receiving behaviour of `receiver`'s entity with `other`.
  static void deliver(Event ev, Collider* receiver, Collider* other);
  static void deliverCollision(Collider* receiver, Collider* other);

 private:
  using Key = std::pair<const Collider*, const Collider*>;
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.first) * 31 + std::hash<const void*>()(k.second);
    }
  };
  struct Pair {
    Ref<Collider> a, b;
    Key key;
    bool fresh = false;
  };
  struct QueryContext;

  PhysicsWorld& world_;
  b2DynamicTree tree_;
  std::vector<Pair> pairs_;
  std::vector<Pair> exits_;
  std::unordered_set<Key, KeyHash> seen_;

  bool qualifies(Collider* a, Collider* b, bool existing) const;
  void consider(Collider* a, Collider* b, std::vector<Pair>& out);
  void sweepEnded();
  static Key keyOf(const Collider* a, const Collider* b);
};

}  // namespace eng
