/*
 * Reduces the enabled flag and entity state to one live state, and reports its changes through
 * OnEnable() and OnDisable().
 */
#include "engine/core/Component.h"

#include "engine/core/Entity.h"

namespace eng {

Scene& Component::scene() const { return entity_->scene(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  syncLive();
}

bool Component::isActiveAndEnabled() const { return enabled_ && entity_ && entity_->activeInHierarchy(); }

void Component::syncLive() {
  const bool live = awake_ && isActiveAndEnabled() && !entity_->destroyRequested();
  if (live == liveNotified_) return;
  // Stored before the callback, so a nested setEnabled() compares with the new state.
  liveNotified_ = live;
  if (live)
    OnEnable();
  else
    OnDisable();
}

}  // namespace eng
