#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/UiPointerHandler.h"

namespace game {

// A pressable button that swells while held: over 0.1 s to `activeScale` times its size, back at
// once when let go. A click runs `onClick` (only the first one when `invokeOnce`).
class RippleButton : public eng::Behaviour, public eng::UiPointerHandler {
 public:
  bool invokeOnce = false;
  float activeScale = 1.2f;
  bool interactable = true;
  std::function<void()> onClick;
  bool invoked = false;
  eng::Vec3 baseScale{1, 1, 1};
  static constexpr double ZoomOutTime = 0.1;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void ResetInvokeState() { invoked = false; }
  // What a click does; the menu's keys press a button through this too.
  void Click();

  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;
  void OnPointerClick(const eng::PointerEvent& e) override;
  bool handlesDrag() const override { return false; }

 private:
  bool growing_ = false;
  double elapsed_ = 0;
};

}  // namespace game
