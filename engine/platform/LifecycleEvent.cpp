/*
 * Maps each lifecycle event to a fixed phrase in static storage, which callers must not free.
 */
#include "engine/platform/LifecycleEvent.h"

namespace eng {

const char* lifecycleEventName(LifecycleEvent e) {
  switch (e) {
    case LifecycleEvent::WillEnterBackground:
      return "will enter background";
    case LifecycleEvent::DidEnterBackground:
      return "did enter background";
    case LifecycleEvent::WillEnterForeground:
      return "will enter foreground";
    case LifecycleEvent::DidEnterForeground:
      return "did enter foreground";
    case LifecycleEvent::LowMemory:
      return "low memory";
    case LifecycleEvent::Terminating:
      return "terminating";
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "?";
}

}  // namespace eng
