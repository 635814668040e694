/*
 * Turns an element's anchors, pivot, size and entity transform into a frame on the canvas.
 * layout() climbs to the top-level element, starts there from the canvas's root frame and applies
 * layoutIn once per element on the way back down; the screen queries build on that result.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/Entity.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void UiRect::place(Vec2 anchor, Vec2 pivotAt, Vec2 position, Vec2 boxSize) {
  setAnchor(anchor);
  pivot = pivotAt;
  size = boxSize;
  setPosition(position);
}

Vec2 UiRect::position() const { return entity().localPosition().xy(); }

// Keeps z, which layout does not use.
void UiRect::setPosition(Vec2 p) {
  const Vec3 old = entity().localPosition();
  entity().setLocalPosition({p.x, p.y, old.z});
}

UiLayout UiRect::layoutIn(const UiLayout& parent) const {
  const UiBox& pb = parent.local;
  const Vec2 aMin{lerp(pb.min.x, pb.max.x, anchorMin.x), lerp(pb.min.y, pb.max.y, anchorMin.y)};
  const Vec2 aMax{lerp(pb.min.x, pb.max.x, anchorMax.x), lerp(pb.min.y, pb.max.y, anchorMax.y)};
  // In a parent spanning -200 to 200, anchors 0 and 1 with size -20 give a width of 400 - 20 =
  // 380; with pivot 0.5 the local box runs from -190 to 190.
  const Vec2 boxSize = (aMax - aMin) + size;
  const Vec2 at{lerp(aMin.x, aMax.x, pivot.x), lerp(aMin.y, aMax.y, pivot.y)};
  const Vec3 s = entity().localScale();

  UiLayout l;
  // The position is in the parent's units, so the parent's scale applies to it and the element's
  // own does not.
  l.origin = parent.toCanvas(at + position());
  l.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
  l.local = {{-pivot.x * boxSize.x, -pivot.y * boxSize.y},
             {(1 - pivot.x) * boxSize.x, (1 - pivot.y) * boxSize.y}};
  return l;
}

UiLayout UiRect::layout() const {
  const UiRect* p = parentRect();
  return layoutIn(p ? p->layout() : canvas().rootLayout());
}

bool UiRect::screenToLocal(Vec2 screen, Vec2& local) const {
  return layout().toLocal(canvas().screenToCanvas(screen), local);
}

bool UiRect::containsScreenPoint(Vec2 screen) const {
  return canvasBox().contains(canvas().screenToCanvas(screen));
}

UiRect* UiRect::parentRect() const {
  for (Entity* e = entity().parent(); e; e = e->parent())
    if (auto* r = e->getComponent<UiRect>()) return r;
  return nullptr;
}

const UiCanvas& UiRect::canvas() const {
  static const UiCanvas fallback;
  const UiSystem* ui = UiSystem::of(scene());
  return ui ? ui->canvas() : fallback;
}

}  // namespace eng
