#pragma once
#include <vector>

#include "engine/ui/UiElement.h"

namespace eng {

class Entity;
class Scene;
class UiCanvas;

// The active interface elements of a scene in drawing order (the last one on top): top-level
// elements by sorting order then creation, each followed by its descendants in child order.
class UiTree {
 public:
  static std::vector<UiElement> collect(const Scene& scene, const UiCanvas& canvas);
  // The topmost element under a canvas point that catches pointers, or null.
  static Entity* hit(const std::vector<UiElement>& elements, Vec2 canvasPoint);
  // Whether an element catches pointers: an image or text that is a raycast target, or a pointer
  // handler of its own.
  static bool catchesPointers(const Entity& e);
};

}  // namespace eng
