/*
 * Maps between screen pixels and canvas units. One scale factor, computed afresh from viewport,
 * reference and match, drives the canvas size and both conversions, so these stay inverse to each
 * other.
 */
#include "engine/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>

namespace eng {

void UiCanvas::setReferenceResolution(float w, float h) {
  // Non-positive sizes are ignored, which keeps the divisions and logarithms below valid.
  if (w > 0 && h > 0) reference_ = {w, h};
}

void UiCanvas::setMatch(float widthOrHeight) { match_ = std::clamp(widthOrHeight, 0.0f, 1.0f); }

void UiCanvas::setViewport(float x, float y, float w, float h) {
  if (w > 0 && h > 0) viewport_ = {{x, y}, {x + w, y + h}};
}

float UiCanvas::scaleFactor() const {
  const float sw = viewport_.width() / reference_.x;
  const float sh = viewport_.height() / reference_.y;
  // A 2560 x 720 viewport on the default reference has scales 2 and 1; match 0.5 gives about 1.41,
  // their geometric mean.
  return std::exp(lerp(std::log(sw), std::log(sh), match_));
}

Vec2 UiCanvas::size() const {
  const float s = scaleFactor();
  return {viewport_.width() / s, viewport_.height() / s};
}

Vec2 UiCanvas::screenToCanvas(Vec2 screen) const {
  const float s = scaleFactor();
  return {(screen.x - viewport_.min.x) / s, (viewport_.max.y - screen.y) / s};
}

Vec2 UiCanvas::canvasToScreen(Vec2 canvas) const {
  const float s = scaleFactor();
  return {viewport_.min.x + canvas.x * s, viewport_.max.y - canvas.y * s};
}

UiLayout UiCanvas::rootLayout() const {
  UiLayout l;
  l.local = {{0, 0}, size()};
  return l;
}

}  // namespace eng
