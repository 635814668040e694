/*
 * Creates tweens, advances them with the clock and writes their values into entities, all through
 * one list. A creator method appends a Tween and returns a reference, so that the caller can chain
 * setters before the next tick reads them. tick() waits out the delay, has begin() read the start
 * values, then passes an eased fraction to apply(), which writes to the entity or calls onUpdate.
 * Stopping or finishing only marks a tween dead; compact() erases the marked ones once no tick is
 * running, so callbacks may add and stop tweens while the list is walked.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Colorable.h"
#include "engine/core/Entity.h"

namespace eng {

Tween& TweenManager::add(Tween::Kind kind, Entity* e, double seconds, const char* channel) {
  auto t = std::make_unique<Tween>();
  t->id_ = nextId_++;
  t->kind_ = kind;
  t->target_ = e;
  // Remembered separately because an empty target_ later on means that the entity has gone, and
  // tick() ends such a tween.
  t->targetless_ = (e == nullptr);
  // A negative length becomes 0; such a tween jumps to its end value in the first tick that
  // reaches its delay.
  t->duration_ = std::max(0.0, seconds);
  t->channel_ = channel;
  tweens_.push_back(std::move(t));
  return *tweens_.back();
}

Tween& TweenManager::move(Entity* e, Vec3 to, double s) {
  // Every position kind shares the "move" channel, so stopping it ends them all. Adding a tween
  // does not stop an earlier one on the same channel.
  Tween& t = add(Tween::Kind::Move, e, s, "move");
  t.toVec_ = to;
  return t;
}
Tween& TweenManager::moveLocal(Entity* e, Vec3 to, double s) {
  Tween& t = add(Tween::Kind::MoveLocal, e, s, "move");
  t.toVec_ = to;
  return t;
}
Tween& TweenManager::moveX(Entity* e, float to, double s) {
  Tween& t = add(Tween::Kind::MoveX, e, s, "move");
  t.toValue_ = to;
  return t;
}
Tween& TweenManager::moveY(Entity* e, float to, double s) {
  Tween& t = add(Tween::Kind::MoveY, e, s, "move");
  t.toValue_ = to;
  return t;
}
Tween& TweenManager::movePath(Entity* e, std::vector<Vec3> points, double s) {
  Tween& t = add(Tween::Kind::Path, e, s, "move");
  t.path_ = std::move(points);
  return t;
}
Tween& TweenManager::scale(Entity* e, Vec3 to, double s) {
  Tween& t = add(Tween::Kind::Scale, e, s, "scale");
  t.toVec_ = to;
  return t;
}
Tween& TweenManager::rotateZ(Entity* e, float to, double s) {
  Tween& t = add(Tween::Kind::RotateZ, e, s, "rotate");
  t.toValue_ = to;
  return t;
}
Tween& TweenManager::fade(Entity* e, float toAlpha, double s) {
  Tween& t = add(Tween::Kind::Fade, e, s, "color");
  t.toValue_ = toAlpha;
  return t;
}
Tween& TweenManager::tint(Entity* e, Color to, double s) {
  Tween& t = add(Tween::Kind::Tint, e, s, "color");
  t.toColor_ = to;
  return t;
}
Tween& TweenManager::value(Entity* e, float from, float to, double s) {
  Tween& t = add(Tween::Kind::Value, e, s, "value");
  t.fromValue_ = from;
  t.hasFrom_ = true;
  t.toValue_ = to;
  return t;
}

void TweenManager::stop(Entity* e, const std::string& channel) {
  // Tweens made without an entity never match here; only stop(id) reaches them. A stopped tween
  // does not jump to its end value.
  for (auto& t : tweens_)
    if (!t->targetless_ && t->target_.get() == e && t->channel_ == channel) t->dead_ = true;
  if (!ticking_) compact();
}

void TweenManager::stopAll(Entity* e) {
  for (auto& t : tweens_)
    if (!t->targetless_ && t->target_.get() == e) t->dead_ = true;
  if (!ticking_) compact();
}

void TweenManager::stop(int id) {
  for (auto& t : tweens_)
    if (t->id_ == id) t->dead_ = true;
  if (!ticking_) compact();
}

bool TweenManager::isTweening(Entity* e, const std::string& channel) const {
  // Tweens still waiting out their delay count as well.
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::unique_ptr<Tween>& t) {
    return !t->dead_ && !t->targetless_ && t->target_.get() == e &&
           (channel.empty() || t->channel_ == channel);
  });
}

namespace {
std::vector<Colorable*> colorables(Entity* e) {
  std::vector<Colorable*> out;
  e->getComponentsInChildren<Colorable>(out);
  return out;
}
}  // namespace

// The start values are taken when the tween begins (after its delay), not when it is made.
void TweenManager::begin(Tween& t) {
  t.begun_ = true;
  Entity* e = t.target_.get();
  if (!e) return;
  switch (t.kind_) {
    case Tween::Kind::Move:
      t.fromVec_ = e->position();
      break;
    case Tween::Kind::MoveLocal:
      t.fromVec_ = e->localPosition();
      break;
    case Tween::Kind::MoveX:
      // A start given through from() wins over the entity's present value.
      if (!t.hasFrom_) t.fromValue_ = e->position().x;
      break;
    case Tween::Kind::MoveY:
      if (!t.hasFrom_) t.fromValue_ = e->position().y;
      break;
    case Tween::Kind::Path:
      break;
    case Tween::Kind::Scale:
      t.fromVec_ = e->localScale();
      break;
    case Tween::Kind::RotateZ:
      if (!t.hasFrom_) t.fromValue_ = e->localRotation().z;
      break;
    case Tween::Kind::Fade: {
      auto cs = colorables(e);
      // The first Colorable found gives the start alpha for all of them, so parts that began with
      // different alphas share one value from the first step on.
      if (!t.hasFrom_) t.fromValue_ = cs.empty() ? 1.0f : cs.front()->color().a;
      break;
    }
    case Tween::Kind::Tint: {
      auto cs = colorables(e);
      t.fromColor_ = cs.empty() ? Color{} : cs.front()->color();
      break;
    }
    case Tween::Kind::Value:
      break;
  }
}

Vec3 TweenManager::pathPoint(const std::vector<Vec3>& p, float t) {
  if (p.empty()) return {};
  if (p.size() == 1) return p[0];
  t = std::clamp(t, 0.0f, 1.0f);
  // With 4 points there are 3 segments: t = 0.5 gives f = 1.5, so i = 1 and u = 0.5, halfway along
  // the curve from p[1] to p[2].
  const size_t segments = p.size() - 1;
  const float f = t * static_cast<float>(segments);
  // At t = 1, f equals segments; the cap keeps i on the last segment with u = 1, so p[i + 1] stays
  // in range.
  size_t i = std::min(static_cast<size_t>(f), segments - 1);
  const float u = f - static_cast<float>(i);
  // Catmull-Rom through p[i] .. p[i+1], with the ends repeated as their own neighbours.
  const Vec3 p0 = p[i == 0 ? 0 : i - 1], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(i + 2, segments)];
  const float u2 = u * u, u3 = u2 * u;
  // At u = 0 this yields b and at u = 1 it yields c, which is why neighbouring segments meet
  // exactly at the points.
  auto cr = [&](float a, float b, float c, float d) {
    return 0.5f * ((2 * b) + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u2 + (-a + 3 * b - 3 * c + d) * u3);
  };
  return {cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y), cr(p0.z, p1.z, p2.z, p3.z)};
}

void TweenManager::apply(Tween& t, float k) {
  // Handled before the target check since it may have no entity. Here onUpdate receives the
  // interpolated value; for the other kinds it receives the eased fraction.
  if (t.kind_ == Tween::Kind::Value) {
    if (t.onUpdate_) t.onUpdate_(lerp(t.fromValue_, t.toValue_, k));
    return;
  }
  Entity* e = t.target_.get();
  if (!e) return;
  switch (t.kind_) {
    case Tween::Kind::Move:
      e->setPosition(lerp(t.fromVec_, t.toVec_, k));
      break;
    case Tween::Kind::MoveLocal:
      e->setLocalPosition(lerp(t.fromVec_, t.toVec_, k));
      break;
    case Tween::Kind::MoveX: {
      // Reads the position afresh and replaces x alone, so a moveY running at the same time keeps
      // its effect.
      Vec3 p = e->position();
      p.x = lerp(t.fromValue_, t.toValue_, k);
      e->setPosition(p);
      break;
    }
    case Tween::Kind::MoveY: {
      Vec3 p = e->position();
      p.y = lerp(t.fromValue_, t.toValue_, k);
      e->setPosition(p);
      break;
    }
    case Tween::Kind::Path:
      e->setPosition(pathPoint(t.path_, k));
      break;
    case Tween::Kind::Scale:
      e->setLocalScale(lerp(t.fromVec_, t.toVec_, k));
      break;
    case Tween::Kind::RotateZ: {
      Vec3 r = e->localRotation();
      r.z = lerp(t.fromValue_, t.toValue_, k);
      e->setLocalRotation(r);
      break;
    }
    case Tween::Kind::Fade:
      for (Colorable* c : colorables(e)) {
        Color col = c->color();
        col.a = lerp(t.fromValue_, t.toValue_, k);
        c->setColor(col);
      }
      break;
    case Tween::Kind::Tint:
      for (Colorable* c : colorables(e)) c->setColor(lerp(t.fromColor_, t.toColor_, k));
      break;
    case Tween::Kind::Value:
      break;
  }
  if (t.onUpdate_) t.onUpdate_(k);
}

void TweenManager::tick(double scaledDt, double unscaledDt) {
  // A counter, not a flag: a tick() called from a callback must not compact the list that the
  // outer one is still indexing.
  ++ticking_;
  // Tweens added by callbacks land beyond n and wait for the next tick.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];
    if (t.dead_) continue;
    if (!t.targetless_ && !t.target_) {
      t.dead_ = true;  // its entity is gone
      continue;
    }
    t.elapsed_ += t.unscaled_ ? unscaledDt : scaledDt;
    if (t.elapsed_ < t.delay_) continue;
    if (!t.begun_) {
      begin(t);
      if (t.onStart_) {
        // Moved into a local so the callable outlives its own call even if it sets another
        // onStart. The start values are already taken, so moving the entity here does not change
        // them.
        auto fn = std::move(t.onStart_);
        fn();
        if (t.dead_) continue;  // the start stopped it
      }
    }
    const double run = t.elapsed_ - t.delay_;
    // Testing for zero length first also keeps the division below from dividing by 0.
    const bool end = t.duration_ <= 0 || run >= t.duration_;
    float u = end ? 1.0f : static_cast<float>(run / t.duration_);
    // On the way back the fraction is mirrored before easing, so the run retraces the same curve
    // and ends on the start value.
    if (!t.forward_) u = 1.0f - u;
    apply(t, applyEase(t.ease_, u));
    if (!end) continue;
    if (t.loops_ != 0 && t.duration_ > 0) {
      if (t.loops_ > 0) --t.loops_;
      // Carries the overshoot over to keep loops on time: with no delay and a duration of 1 s, a
      // run of 1.03 s restarts at 0.03 s. A frame spanning several runs still uses up just one
      // loop.
      t.elapsed_ = t.delay_ + std::fmod(run - t.duration_, t.duration_);
      if (t.pingPong_) t.forward_ = !t.forward_;
      continue;
    }
    // Marked before the callback, so isTweening() no longer counts this tween there.
    t.dead_ = true;
    if (t.onComplete_) {
      auto fn = std::move(t.onComplete_);
      fn();
    }
  }
  --ticking_;
  if (!ticking_) compact();
}

void TweenManager::compact() {
  // This destroys the Tween objects, so references from the creator methods end here; an id can be
  // kept, as stop(id) ignores unknown ones.
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const std::unique_ptr<Tween>& t) { return t->dead_; }),
                tweens_.end());
}

}  // namespace eng
