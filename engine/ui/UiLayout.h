#pragma once
#include "engine/ui/UiBox.h"

namespace eng {

// Where one element sits: its local frame (origin at its pivot, in its own layout units) mapped onto
// the canvas by a translation and a per-axis scale. Rotation does not take part in layout.
struct UiLayout {
  Vec2 origin;       // canvas position of the local origin (the pivot)
  Vec2 scale{1, 1};  // canvas units per local unit
  UiBox local;       // the element's box in its local frame

  Vec2 toCanvas(Vec2 p) const { return {origin.x + p.x * scale.x, origin.y + p.y * scale.y}; }
  // False where a zero scale makes the inverse meaningless.
  bool toLocal(Vec2 canvas, Vec2& out) const {
    if (scale.x == 0 || scale.y == 0) return false;
    out = {(canvas.x - origin.x) / scale.x, (canvas.y - origin.y) / scale.y};
    return true;
  }
  // The box on the canvas (corners sorted, so a mirrored element still has min < max).
  UiBox canvasBox() const {
    const Vec2 a = toCanvas(local.min), b = toCanvas(local.max);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  }
};

}  // namespace eng
