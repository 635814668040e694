/*
 * Keeps the list of overlapping trigger pairs from step to step and turns its changes into Enter,
 * Stay and Exit calls on the behaviours of both entities. evaluate() retests the known pairs,
 * queues the broken ones in exits_ and searches around whatever can have moved for new ones;
 * dispatch() then calls the handlers. Handlers may disable or destroy colliders, so pairs are held
 * through Ref and checked again before calls. forget() takes a single collider out of all this at
 * once.
 */
#include "engine/physics/TriggerTracker.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {

b2AABB toB2(const Aabb& a) {
  b2AABB out;
  out.lowerBound = {a.min.x, a.min.y};
  out.upperBound = {a.max.x, a.max.y};
  return out;
}

Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

bool isAncestor(const Entity* a, const Entity& of) {
  for (const Entity* p = of.parent(); p; p = p->parent())
    if (p == a) return true;
  return false;
}

// True for the same entity or when one is above the other; siblings under a common parent do not
// count.
bool related(const Entity& a, const Entity& b) { return &a == &b || isAncestor(&a, b) || isAncestor(&b, a); }

bool receives(const Behaviour* b) { return b->isActiveAndEnabled() && !b->entity().destroyRequested(); }

template <class F>
void forEachReceiver(Collider* receiver, F&& call) {
  Entity& e = receiver->entity();
  // Index loop: a handler may add components to its own entity.
  for (size_t i = 0; i < e.components().size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(e.components()[i].get());
    if (b && receives(b)) call(*b);
  }
}

}  // namespace

// One callback object serves both searches: the world's broadphase hands over fixtures, the
// trigger tree proxy ids that carry the collider as user data. Returning true keeps the query
// going, where false would end it at the first hit.
struct TriggerTracker::QueryContext : b2QueryCallback {
  TriggerTracker* self = nullptr;
  Collider* from = nullptr;
  std::vector<Pair>* out = nullptr;
  const b2DynamicTree* tree = nullptr;
  // World broadphase.
  bool ReportFixture(b2Fixture* f) override {
    self->consider(from, colliderOf(f), *out);
    return true;
  }
  // Trigger tree.
  bool QueryCallback(int32 proxy) {
    self->consider(from, static_cast<Collider*>(tree->GetUserData(proxy)), *out);
    return true;
  }
};

// Ordering by address gives a pair the same key whichever side found it.
TriggerTracker::Key TriggerTracker::keyOf(const Collider* a, const Collider* b) {
  return a < b ? Key{a, b} : Key{b, a};
}

void TriggerTracker::updateProxy(Collider* c) {
  if (!c->fixture_ || !c->sensor_) {
    removeProxy(c);
    return;
  }
  // The box is grown by the same skin as in the overlap test, so the tree does not miss a pair
  // that boxesOverlap would accept.
  const b2AABB box = toB2(world_.worldBox(c).expanded(kSkin));
  if (c->triggerProxy_ < 0)
    c->triggerProxy_ = tree_.CreateProxy(box, c);
  else
    tree_.MoveProxy(c->triggerProxy_, box, b2Vec2_zero);
}

void TriggerTracker::removeProxy(Collider* c) {
  if (c->triggerProxy_ < 0) return;
  tree_.DestroyProxy(c->triggerProxy_);
  c->triggerProxy_ = -1;
}

// `existing` lifts only the rule about unmoved static shapes. A static trigger moved onto a static
// box starts a pair in that step; in the next neither has moved, yet the pair must last until the
// boxes part.
bool TriggerTracker::qualifies(Collider* a, Collider* b, bool existing) const {
  if (!a || !b || a == b) return false;
  if (!a->sensor_ && !b->sensor_) return false;
  if (!world_.participates(a) || !world_.participates(b)) return false;
  if (world_.bodyOf(a) == world_.bodyOf(b)) return false;
  // Static shapes of one entity tree move together, like the shapes of one body.
  if (!a->owner_ && !b->owner_ && (related(a->entity(), b->entity()))) return false;
  if (!world_.layersCollide(a->entity().layer, b->entity().layer)) return false;
  // Two static shapes meet only through a move by hand.
  if (!existing && world_.isStatic(a) && world_.isStatic(b) && !world_.movedThisStep(a) &&
      !world_.movedThisStep(b))
    return false;
  return world_.boxesOverlap(a, b, kSkin);
}

// Two moving triggers find each other from both sides, and surviving pairs turn up again in the
// queries; seen_ lets each pair in once, so Enter is not repeated.
void TriggerTracker::consider(Collider* a, Collider* b, std::vector<Pair>& out) {
  if (!b || a == b) return;
  const Key key = keyOf(a, b);
  if (seen_.count(key)) return;
  if (!qualifies(a, b, false)) return;
  seen_.insert(key);
  out.push_back({Ref<Collider>(a), Ref<Collider>(b), key, true});
}

void TriggerTracker::evaluate() {
  std::vector<Pair> next;
  next.reserve(pairs_.size());
  seen_.clear();
  for (Pair& p : pairs_) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!a || !b) continue;  // freed without notice: nothing left to tell
    if (qualifies(a, b, true)) {
      seen_.insert(p.key);
      next.push_back({p.a, p.b, p.key, false});
    } else {
      // The pair cannot come back as new in this same step, since the test for new pairs is at
      // least as strict as the one it just failed.
      exits_.push_back(p);
    }
  }
  // Boxes of moving triggers first, so every query below sees this step's positions.
  for (Collider* c : world_.colliders_)
    if (c->sensor_ && c->fixture_ && (!world_.isStatic(c) || world_.movedThisStep(c))) updateProxy(c);
  QueryContext q;
  q.self = this;
  q.out = &next;
  q.tree = &tree_;
  const size_t count = world_.colliders_.size();
  for (size_t i = 0; i < count; ++i) {
    Collider* c = world_.colliders_[i];
    if (!c->fixture_ || (world_.isStatic(c) && !world_.movedThisStep(c))) continue;
    q.from = c;
    const b2AABB box = toB2(world_.worldBox(c).expanded(kSkin));
    // A moving trigger can meet any shape, so it asks the world; a moving solid can only pair with
    // triggers, so the smaller tree is enough. Between them they cover pairs where just one side
    // moved.
    if (c->sensor_)
      world_.world_->QueryAABB(&q, box);
    else
      tree_.Query(&q, box);
  }
  pairs_.swap(next);
}

void TriggerTracker::deliver(Event ev, Collider* receiver, Collider* other) {
  forEachReceiver(receiver, [&](Behaviour& b) {
    switch (ev) {
      case Event::Enter:
        b.OnTriggerEnter(*other);
        break;
      case Event::Stay:
        b.OnTriggerStay(*other);
        break;
      case Event::Exit:
        b.OnTriggerExit(*other);
        break;
    }
  });
}

void TriggerTracker::deliverCollision(Collider* receiver, Collider* other) {
  forEachReceiver(receiver, [&](Behaviour& b) { b.OnCollisionEnter(*other); });
}

// Repeats until no exits are left, because an Exit handler may itself disable a collider and so
// end further pairs.
void TriggerTracker::sweepEnded() {
  for (;;) {
    // Pairs a handler broke (disable, destroy) end now, not a step later.
    for (size_t i = 0; i < pairs_.size();) {
      Collider* a = pairs_[i].a.get();
      Collider* b = pairs_[i].b.get();
      if (a && b && world_.participates(a) && world_.participates(b)) {
        ++i;
        continue;
      }
      if (a && b) exits_.push_back(pairs_[i]);
      pairs_.erase(pairs_.begin() + static_cast<long>(i));
    }
    if (exits_.empty()) return;
    // Both sides hear, as long as they are alive; the side that ended still counts as `other` (it
    // exists until the end of the frame).
    std::vector<Pair> ended;
    // Taking the queue into a local list lets handlers cause new exits without disturbing this
    // loop.
    ended.swap(exits_);
    for (Pair& p : ended) {
      Collider* a = p.a.get();
      Collider* b = p.b.get();
      if (!a || !b) continue;
      deliver(Event::Exit, a, b);
      if (p.a.get() && p.b.get()) deliver(Event::Exit, b, a);
    }
  }
}

void TriggerTracker::dispatch() {
  sweepEnded();
  // A snapshot: handlers may end pairs or start new ones while we go.
  const std::vector<Pair> current = pairs_;
  for (const Pair& p : current) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    // Asked before every single call, since the previous handler may have ended the pair. The Refs
    // are tested first, so a and b are not used once freed.
    auto live = [&] { return p.a.get() && p.b.get() && world_.participates(a) && world_.participates(b); };
    if (p.fresh) {
      if (live()) deliver(Event::Enter, a, b);
      if (live()) deliver(Event::Enter, b, a);
    }
    if (live()) deliver(Event::Stay, a, b);
    if (live()) deliver(Event::Stay, b, a);
  }
  // Clears the flag in the real list, as the loop above worked on a copy.
  for (Pair& p : pairs_) p.fresh = false;
  sweepEnded();
}

// Matches by the raw pointers in the key, which still compare when a Ref reads null. Pending exits
// are dropped too, so a partner told here does not hear the same Exit again later. The handlers
// run only after both lists are cleaned, and c itself is not called.
void TriggerTracker::forget(Collider* c, bool notify) {
  removeProxy(c);
  std::vector<Collider*> partners;
  auto drop = [&](std::vector<Pair>& list) {
    for (size_t i = 0; i < list.size();) {
      if (list[i].key.first != c && list[i].key.second != c) {
        ++i;
        continue;
      }
      Collider* pa = list[i].a.get();
      Collider* pb = list[i].b.get();
      Collider* other = pa == c ? pb : pa;
      if (other && other != c) partners.push_back(other);
      list.erase(list.begin() + static_cast<long>(i));
    }
  };
  drop(pairs_);
  drop(exits_);
  if (!notify) return;
  for (Collider* other : partners) {
    Ref<Collider> guard(other);
    if (guard) deliver(Event::Exit, other, c);
  }
}

}  // namespace eng
