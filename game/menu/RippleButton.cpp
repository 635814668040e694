/*
 * Turns pointer events into a swell while held and a guarded click. Each size is worked out from
 * the scale read in Awake, so repeated presses do not add up.
 */
#include "game/menu/RippleButton.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"

namespace game {

void RippleButton::Awake() { baseScale = entity().localScale(); }

// Enabling the button again re-arms a click that runs only once.
void RippleButton::OnEnable() { invoked = false; }

void RippleButton::Update() {
  if (!growing_) return;
  // Unscaled time keeps the swell going when the game's time scale is 0.
  elapsed_ += eng::Time::unscaledDeltaTime();
  const float t = static_cast<float>(std::min(1.0, elapsed_ / ZoomOutTime));
  // Halfway through, with activeScale 1.2, k is 1 + 0.2 * 0.5 = 1.1.
  const float k = 1 + (activeScale - 1) * t;
  entity().setLocalScale({baseScale.x * k, baseScale.y * k, baseScale.z});
  if (t >= 1) growing_ = false;
}

void RippleButton::OnPointerDown(const eng::PointerEvent&) {
  if (!interactable) return;
  growing_ = true;
  elapsed_ = 0;
}

void RippleButton::OnPointerUp(const eng::PointerEvent&) {
  growing_ = false;
  entity().setLocalScale(baseScale);
}

void RippleButton::OnPointerClick(const eng::PointerEvent&) { Click(); }

void RippleButton::Click() {
  if (!interactable || (invokeOnce && invoked)) return;
  // Set before the handler runs, so a handler that clicks this button again cannot run twice under
  // invokeOnce.
  invoked = true;
  if (onClick) onClick();
}

}  // namespace game
