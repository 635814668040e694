#pragma once
#include "engine/core/Math.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiLayout.h"

namespace eng {

// Canvas units: a reference resolution (1280 x 720 unless set) scaled to the screen area the
// interface covers. Width and height scales are blended (in log space) by `match`: 0 follows the
// width, 1 the height, so a screen of another shape widens or heightens the canvas instead of
// stretching it. Screen positions are those of the pointer events (origin top-left, y down);
// canvas positions have their origin bottom-left, y up.
class UiCanvas {
 public:
  void setReferenceResolution(float w, float h);
  Vec2 referenceResolution() const { return reference_; }
  void setMatch(float widthOrHeight);
  float match() const { return match_; }
  // The screen rectangle the canvas is drawn onto.
  void setViewport(float x, float y, float w, float h);
  UiBox viewport() const { return viewport_; }

  // Screen units per canvas unit.
  float scaleFactor() const;
  Vec2 size() const;
  Vec2 screenToCanvas(Vec2 screen) const;
  Vec2 canvasToScreen(Vec2 canvas) const;
  // The layout frame of top-level elements: the whole canvas, origin bottom-left.
  UiLayout rootLayout() const;

 private:
  Vec2 reference_{1280, 720};
  float match_ = 0.5f;
  UiBox viewport_{{0, 0}, {1280, 720}};
};

}  // namespace eng
