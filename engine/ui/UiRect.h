#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiLayout.h"

namespace eng {

class UiCanvas;

// The box of an interface element on the canvas, in canvas units. The anchors are fractions of the
// parent element's box (or of the canvas at the top level); equal anchors pin a point, spread anchors
// stretch with the parent. The element's position is its entity's local position: the offset of its
// pivot from the anchor point, so move and scale tweens work on interface elements as on any entity.
// Entity scale scales the box about the pivot (and the children with it).
class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};  // normalized, bottom-left (0, 0)
  // The size where the anchors meet; with spread anchors, what is added to the anchors' span.
  Vec2 size{100, 100};
  // Between top-level elements only: higher draws on top (then creation order).
  int sortingOrder = 0;
  // Descendants are drawn and hit only inside this box.
  bool clipChildren = false;

  void setAnchor(Vec2 a) { anchorMin = anchorMax = a; }
  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Anchors, pivot, position and size in one call.
  void place(Vec2 anchor, Vec2 pivotAt, Vec2 position, Vec2 boxSize);

  Vec2 position() const;
  void setPosition(Vec2 p);

  // This element's frame inside a parent frame.
  UiLayout layoutIn(const UiLayout& parent) const;
  // The element's frame on the canvas of its scene (walking up through parent elements).
  UiLayout layout() const;
  UiBox canvasBox() const { return layout().canvasBox(); }
  // A screen position in this element's local frame (layout units from the pivot); false when the
  // element has no size to map through.
  bool screenToLocal(Vec2 screen, Vec2& local) const;
  bool containsScreenPoint(Vec2 screen) const;

  // The nearest ancestor element, null at the top level.
  UiRect* parentRect() const;
  // The canvas of this element's scene: its UiSystem's, or a default one without a system.
  const UiCanvas& canvas() const;
};

}  // namespace eng
