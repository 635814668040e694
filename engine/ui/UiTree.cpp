/*
 * Lists a scene's visible elements from back to front and finds the topmost one under a point. The
 * hierarchy is cached as a flat array, parents before children, and rebuilt when the scene or its
 * structure version changes. Each collect then walks that array afresh, so movement, scale, active
 * state and sorting order need no rebuild. hit reads the resulting list backwards.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <limits>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPointerHandler.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace eng {

namespace {

// An element below another one is reached through its ancestor's subtree; taking it as a root too
// would list it twice.
bool isTopLevel(const Entity& e) {
  if (!e.getComponent<UiRect>()) return false;
  for (Entity* p = e.parent(); p; p = p->parent())
    if (p->getComponent<UiRect>()) return false;
  return true;
}

}  // namespace

size_t UiTree::addSubtree(Entity& e) {
  const size_t index = nodes_.size();
  Node n{&e, e.getComponent<UiRect>(), nullptr, nullptr, false, false, 0};
  for (auto& c : e.components()) {
    if (auto* img = dynamic_cast<UiImage*>(c.get())) {
      // Only the first image is kept; a second one sets the flag. Texts are treated alike.
      n.otherParts = n.otherParts || n.image;
      if (!n.image) n.image = img;
    } else if (auto* txt = dynamic_cast<UiText*>(c.get())) {
      n.otherParts = n.otherParts || n.text;
      if (!n.text) {
        n.text = txt;
        // True when the text comes before any image in component order.
        n.textFirst = !n.image;
      }
    }
  }
  nodes_.push_back(n);
  for (Entity* ch : e.children()) addSubtree(*ch);
  // Set through the index, since adding the children may have reallocated the array. A parent with
  // two leaf children takes slots 0, 1 and 2, with ends 3, 2 and 3.
  nodes_[index].end = nodes_.size();
  return index;
}

void UiTree::rebuild(const Scene& scene) {
  nodes_.clear();
  roots_.clear();
  scene.forEachEntity([&](Entity& e) {
    if (!isTopLevel(e)) return;
    const size_t begin = addSubtree(e);
    roots_.push_back({&e, nodes_[begin].rect, begin});
  });
  scene_ = &scene;
  version_ = scene.structureVersion();
}

size_t UiTree::walk(size_t i, const UiLayout& parent, const UiBox& clip, std::vector<UiElement>& out) const {
  const Node& n = nodes_[i];
  // Returning the end skips the whole subtree, so children of a hidden element are not visited.
  if (!n.entity->activeSelf() || (n.rect && !n.rect->enabled())) return n.end;
  // An entity without a rect hands its parent's frame and clip on unchanged.
  UiLayout frame = parent;
  UiBox childClip = clip;
  if (n.rect) {
    UiElement el;
    el.rect = n.rect;
    el.layout = n.rect->layoutIn(parent);
    el.box = el.layout.canvasBox();
    el.clip = clip;
    el.image = n.image;
    el.text = n.text;
    el.textFirst = n.textFirst;
    el.otherParts = n.otherParts;
    out.push_back(el);
    frame = el.layout;
    // Narrows the clip for descendants only; the element itself keeps the one it was given. Nested
    // clips intersect: 0 to 100 and 50 to 150 leave 50 to 100.
    if (n.rect->clipChildren) childClip = clip.intersect(el.box);
  }
  // Each call returns the index just past its subtree, which is the next sibling.
  for (size_t c = i + 1; c < n.end;) c = walk(c, frame, childClip, out);
  return n.end;
}

std::vector<UiElement> UiTree::collect(const Scene& scene, const UiCanvas& canvas) {
  if (scene_ != &scene || version_ != scene.structureVersion()) rebuild(scene);
  std::vector<const Root*> roots;
  roots.reserve(roots_.size());
  for (const Root& r : roots_)
    if (r.entity->activeInHierarchy() && !r.entity->destroyRequested()) roots.push_back(&r);
  std::stable_sort(roots.begin(), roots.end(), [](const Root* a, const Root* b) {
    const int oa = a->rect->sortingOrder, ob = b->rect->sortingOrder;
    // The id settles equal sorting orders, giving a fixed order.
    return oa != ob ? oa < ob : a->entity->id() < b->entity->id();
  });
  const float big = std::numeric_limits<float>::max();
  const UiBox everywhere{{-big, -big}, {big, big}};
  std::vector<UiElement> out;
  out.reserve(nodes_.size());
  // Only the root's own subtree is walked here; a non-element parent above it just carries it.
  for (const Root* root : roots) walk(root->begin, canvas.rootLayout(), everywhere, out);
  return out;
}

bool UiTree::catchesPointers(const Entity& e) {
  for (auto& c : e.components()) {
    if (!c->enabled()) continue;
    if (auto* img = dynamic_cast<UiImage*>(c.get()); img && img->raycastTarget) return true;
    if (auto* txt = dynamic_cast<UiText*>(c.get()); txt && txt->raycastTarget) return true;
    if (dynamic_cast<UiPointerHandler*>(c.get())) return true;
  }
  return false;
}

Entity* UiTree::hit(const std::vector<UiElement>& elements, Vec2 canvasPoint) {
  // Later elements lie on top, so the first match from the end wins. One that does not catch
  // pointers lets the search go on below it.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->box.contains(canvasPoint) || !it->clip.contains(canvasPoint)) continue;
    Entity& e = it->rect->entity();
    if (catchesPointers(e)) return &e;
  }
  return nullptr;
}

}  // namespace eng
