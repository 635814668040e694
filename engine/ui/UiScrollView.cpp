/*
 * Moves a content element under a clipping viewport, by drag or by glide. One pointer at a time
 * owns the drag; while it does, LateUpdate measures the content's speed, and after release it uses
 * that speed to glide. Drags, glides and setContentPosition all end in moveContent, which applies
 * the clamp and reports changes.
 */
#include "engine/ui/UiScrollView.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"

namespace eng {

namespace {

// How far a span [lo, hi] must move to lie over [vlo, vhi] (if larger) or inside it (if smaller).
float coverOffset(float lo, float hi, float vlo, float vhi) {
  // Content 20 to 320 over a view 0 to 200 is larger and leaves a gap at the low end, so it moves
  // by -20. Content 0 to 50 with a view 100 to 300 is smaller and moves by 100 to get inside.
  const bool larger = hi - lo >= vhi - vlo;
  if (larger ? lo > vlo : lo < vlo) return vlo - lo;
  if (larger ? hi < vhi : hi > vhi) return vhi - hi;
  return 0;
}

}  // namespace

void UiScrollView::Awake() {
  if (auto* r = entity().getComponent<UiRect>()) r->clipChildren = true;
}

// Forgets the dragging pointer, so its later drag and end events no longer match; onEndDrag is not
// called in this case.
void UiScrollView::OnDisable() {
  dragPointer_ = -1;
  velocity_ = {};
}

Vec2 UiScrollView::contentPosition() const {
  Entity* c = content_.get();
  return c ? c->localPosition().xy() : Vec2{};
}

void UiScrollView::setContentPosition(Vec2 p) { moveContent(p); }

UiRect* UiScrollView::contentRect() const {
  Entity* c = content_.get();
  return c ? c->getComponent<UiRect>() : nullptr;
}

bool UiScrollView::pointerInContentFrame(const PointerEvent& e, Vec2& out) const {
  UiRect* r = contentRect();
  if (!r) return false;
  const UiLayout frame = r->layout();
  const Vec2 canvasPoint = r->canvas().screenToCanvas(e.position());
  // The parent frame differs from the content's own by the content's position and scale only.
  const Vec3 s = r->entity().localScale();
  if (s.x == 0 || s.y == 0 || frame.scale.x == 0 || frame.scale.y == 0) return false;
  const Vec2 parentScale{frame.scale.x / s.x, frame.scale.y / s.y};
  out = {(canvasPoint.x - frame.origin.x) / parentScale.x, (canvasPoint.y - frame.origin.y) / parentScale.y};
  return true;
}

Vec2 UiScrollView::clampOffset(Vec2 position) const {
  UiRect* content = contentRect();
  UiRect* view = entity().getComponent<UiRect>();
  // A zero offset means the position is accepted as it is.
  if (movement != Movement::Clamped || !content || !view) return {};
  UiLayout frame = content->layout();
  const Vec2 p = frame.origin;
  const Vec3 s = content->entity().localScale();
  if (s.x == 0 || s.y == 0) return {};
  // The content's frame includes its own scale; dividing that out leaves the parent's, in which
  // positions are measured. A frame scale of 4 with an own scale of 2 gives 2.
  const Vec2 parentScale{frame.scale.x / s.x, frame.scale.y / s.y};
  // The content's box on the canvas as it would be at `position`.
  const Vec2 shift = (position - contentPosition());
  frame.origin = {p.x + shift.x * parentScale.x, p.y + shift.y * parentScale.y};
  const UiBox c = frame.canvasBox(), v = view->canvasBox();
  // Edges are compared in canvas units and the correction is turned back into position units: -20
  // on the canvas at parent scale 2 is -10. An axis that does not scroll gets no correction.
  return {horizontal ? coverOffset(c.min.x, c.max.x, v.min.x, v.max.x) / parentScale.x : 0,
          vertical ? coverOffset(c.min.y, c.max.y, v.min.y, v.max.y) / parentScale.y : 0};
}

void UiScrollView::moveContent(Vec2 position) {
  Entity* c = content_.get();
  if (!c) return;
  position = position + clampOffset(position);
  const Vec3 old = c->localPosition();
  // Comparing after the clamp keeps onValueChanged quiet when the content is already held at an
  // edge.
  if (position.x == old.x && position.y == old.y) return;
  c->setLocalPosition({position.x, position.y, old.z});
  if (onValueChanged) onValueChanged(position);
}

void UiScrollView::OnBeginDrag(const PointerEvent& e) {
  // The dragging test comes first so that a second pointer cannot overwrite pointerStart_.
  if (dragging() || !pointerInContentFrame(e, pointerStart_)) return;
  dragPointer_ = e.pointerId;
  contentStart_ = contentPosition();
  velocity_ = {};
  if (onBeginDrag) onBeginDrag();
}

void UiScrollView::OnDrag(const PointerEvent& e) {
  Vec2 p;
  if (e.pointerId != dragPointer_ || !pointerInContentFrame(e, p)) return;
  const Vec2 delta = p - pointerStart_;
  Vec2 target = contentStart_;
  if (horizontal) target.x += delta.x;
  if (vertical) target.y += delta.y;
  moveContent(target);
}

void UiScrollView::OnEndDrag(const PointerEvent& e) {
  if (e.pointerId != dragPointer_) return;
  dragPointer_ = -1;
  // With inertia on, the speed stays for LateUpdate to glide with.
  if (!inertia) velocity_ = {};
  if (onEndDrag) onEndDrag();
}

void UiScrollView::LateUpdate() {
  const float dt = static_cast<float>(Time::unscaledDeltaTime());
  // A zero dt would divide by zero in the speed below.
  if (!content_ || dt <= 0) return;
  const Vec2 now = contentPosition();
  if (dragging()) {
    // Smoothed speed of the drag, handed to the glide on release.
    if (haveLast_ && inertia) {
      const Vec2 v = (now - lastPosition_) * (1.0f / dt);
      // Moves towards the latest speed by a share that grows with dt. With dt 0.02 the share is
      // 0.2, so 10 units moved in a frame (500 per second) raises a speed of 0 to 100.
      velocity_ = velocity_ + (v - velocity_) * std::fmin(1.0f, dt * 10);
    }
  } else if (inertia && (velocity_.x != 0 || velocity_.y != 0)) {
    // The power makes the slowdown depend on elapsed time, not on frame count: 0.135 per second
    // keeps about 0.37 over half a second.
    const float keep = std::pow(decelerationRate, dt);
    velocity_ = velocity_ * keep;
    // Decay alone would only creep towards zero, so speeds below 1 unit per second are cut off.
    if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
    if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
    const Vec2 want = now + velocity_ * dt;
    moveContent(want);
    const Vec2 got = contentPosition();
    // Stopped by an edge: no speed left on that axis.
    if (got.x != want.x) velocity_.x = 0;
    if (got.y != want.y) velocity_.y = 0;
  }
  lastPosition_ = contentPosition();
  haveLast_ = true;
}

}  // namespace eng
