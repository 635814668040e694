/*
 * Finds the pointer handlers among an entity's components and calls them. The upward search and
 * the sending both start from handlersOn, so a handler that is inactive, disabled or on an entity
 * due for destruction is passed over.
 */
#include "engine/ui/UiEvents.h"

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/ui/UiPointerHandler.h"

namespace eng {

namespace {

// The cast rejects null and a handler that is not a Component.
bool live(UiPointerHandler* h) {
  auto* c = dynamic_cast<Component*>(h);
  return c && c->isActiveAndEnabled() && !c->entity().destroyRequested();
}

}  // namespace

std::vector<UiPointerHandler*> UiEvents::handlersOn(const Entity* e) {
  std::vector<UiPointerHandler*> out;
  if (!e) return out;
  for (auto& c : e->components())
    if (auto* h = dynamic_cast<UiPointerHandler*>(c.get()); h && live(h)) out.push_back(h);
  return out;
}

// The search includes e itself; a null e gives null.
Entity* UiEvents::firstHandler(Entity* e, bool forDrag) {
  for (; e; e = e->parent()) {
    for (UiPointerHandler* h : handlersOn(e))
      if (!forDrag || h->handlesDrag()) return e;
  }
  return nullptr;
}

void UiEvents::send(Entity* e, const std::function<void(UiPointerHandler&)>& fn) {
  // Handlers may hide, disable or destroy things as they run: check each just before its call.
  for (UiPointerHandler* h : handlersOn(e))
    if (live(h)) fn(*h);
}

}  // namespace eng
