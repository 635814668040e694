#pragma once
#include <functional>
#include <vector>

namespace eng {

class Entity;
class UiPointerHandler;

// Finding and calling the pointer handlers of interface elements.
class UiEvents {
 public:
  // The active, enabled handlers on one entity.
  static std::vector<UiPointerHandler*> handlersOn(const Entity* e);
  // From `e` up through its parents: the first entity with a handler (that takes drags, if asked).
  static Entity* firstHandler(Entity* e, bool forDrag);
  // Calls `fn` on each handler of `e` that is still active when its turn comes.
  static void send(Entity* e, const std::function<void(UiPointerHandler&)>& fn);
};

}  // namespace eng
