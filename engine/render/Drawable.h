#pragma once
#include "engine/render/DrawContext.h"
#include "engine/render/SortingLayers.h"

namespace eng {

// A component the render system draws in the world pass, back to front by sorting layer, then
// sorting order (ties: larger z first, then creation order).
class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual void draw(const DrawContext& ctx) = 0;

  int sortingLayer = SortingLayers::Default;
  int sortingOrder = 0;
  bool visible = true;
};

}  // namespace eng
