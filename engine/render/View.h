#pragma once
#include "engine/core/Math.h"

namespace eng {

// The part of the world a camera shows and its mapping to canvas pixels (y down on the canvas,
// y up in the world).
struct View {
  Vec2 center{0, 0};
  float halfWidth = 7.0f * 19.0f / 11.0f;  // world units
  float halfHeight = 7.0f;
  int pixelWidth = 774;
  int pixelHeight = 448;

  float pixelsPerUnitX() const { return static_cast<float>(pixelWidth) / (2 * halfWidth); }
  float pixelsPerUnitY() const { return static_cast<float>(pixelHeight) / (2 * halfHeight); }
  float left() const { return center.x - halfWidth; }
  float right() const { return center.x + halfWidth; }
  float bottom() const { return center.y - halfHeight; }
  float top() const { return center.y + halfHeight; }

  Vec2 toScreen(Vec2 world) const {
    return {(world.x - left()) * pixelsPerUnitX(), (top() - world.y) * pixelsPerUnitY()};
  }
  Vec2 toWorld(Vec2 screen) const {
    return {left() + screen.x / pixelsPerUnitX(), top() - screen.y / pixelsPerUnitY()};
  }
};

}  // namespace eng
