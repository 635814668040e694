#pragma once

namespace eng {

// What the platform tells a running application about its place on screen.
enum class LifecycleEvent {
  WillEnterBackground,
  DidEnterBackground,
  WillEnterForeground,
  DidEnterForeground,
  LowMemory,
  Terminating,
};

const char* lifecycleEventName(LifecycleEvent e);

}  // namespace eng
