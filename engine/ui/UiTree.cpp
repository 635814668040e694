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

void walk(Entity& e, const UiLayout& parent, const UiBox& clip, std::vector<UiElement>& out) {
  if (!e.activeSelf()) return;
  UiRect* r = e.getComponent<UiRect>();
  if (r && !r->enabled()) return;
  UiLayout frame = parent;
  UiBox childClip = clip;
  if (r) {
    UiElement el;
    el.rect = r;
    el.layout = r->layoutIn(parent);
    el.box = el.layout.canvasBox();
    el.clip = clip;
    out.push_back(el);
    frame = el.layout;
    if (r->clipChildren) childClip = clip.intersect(el.box);
  }
  for (Entity* ch : e.children()) walk(*ch, frame, childClip, out);
}

bool isTopLevel(const Entity& e) {
  if (!e.getComponent<UiRect>()) return false;
  for (Entity* p = e.parent(); p; p = p->parent())
    if (p->getComponent<UiRect>()) return false;
  return true;
}

}  // namespace

std::vector<UiElement> UiTree::collect(const Scene& scene, const UiCanvas& canvas) {
  std::vector<Entity*> roots;
  scene.forEachEntity([&](Entity& e) {
    if (isTopLevel(e) && e.activeInHierarchy() && !e.destroyRequested()) roots.push_back(&e);
  });
  std::stable_sort(roots.begin(), roots.end(), [](Entity* a, Entity* b) {
    const int oa = a->getComponent<UiRect>()->sortingOrder, ob = b->getComponent<UiRect>()->sortingOrder;
    return oa != ob ? oa < ob : a->id() < b->id();
  });
  const float big = std::numeric_limits<float>::max();
  const UiBox everywhere{{-big, -big}, {big, big}};
  std::vector<UiElement> out;
  for (Entity* root : roots) {
    // Only the root's own subtree is walked here; a non-element parent above it just carries it.
    walk(*root, canvas.rootLayout(), everywhere, out);
  }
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
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->box.contains(canvasPoint) || !it->clip.contains(canvasPoint)) continue;
    Entity& e = it->rect->entity();
    if (catchesPointers(e)) return &e;
  }
  return nullptr;
}

}  // namespace eng
