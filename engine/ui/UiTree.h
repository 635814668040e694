#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/UiElement.h"

namespace eng {

class Entity;
class Scene;
class UiCanvas;
class UiImage;
class UiRect;
class UiText;

// The active interface elements of a scene in drawing order (the last one on top): top-level
// elements by sorting order then creation, each followed by its descendants in child order.
// The tree's shape (which entities carry elements, what they draw) is found once per change of
// the scene's structure; each collect lays it out afresh.
class UiTree {
 public:
  std::vector<UiElement> collect(const Scene& scene, const UiCanvas& canvas);
  // The topmost element under a canvas point that catches pointers, or null.
  static Entity* hit(const std::vector<UiElement>& elements, Vec2 canvasPoint);
  // Whether an element catches pointers: an image or text that is a raycast target, or a pointer
  // handler of its own.
  static bool catchesPointers(const Entity& e);

 private:
  struct Node {
    Entity* entity;
    UiRect* rect;  // null for an entity between elements
    UiImage* image;
    UiText* text;
    bool textFirst, otherParts;
    size_t end;  // index after this node's subtree
  };
  struct Root {
    Entity* entity;
    UiRect* rect;
    size_t begin;
  };
  const Scene* scene_ = nullptr;
  uint64_t version_ = ~uint64_t{0};
  std::vector<Node> nodes_;  // each root's subtree, depth first in child order
  std::vector<Root> roots_;  // in scene order

  void rebuild(const Scene& scene);
  size_t addSubtree(Entity& e);
  size_t walk(size_t i, const UiLayout& parent, const UiBox& clip, std::vector<UiElement>& out) const;
};

}  // namespace eng
