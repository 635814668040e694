#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiPointerHandler.h"

namespace eng {
class UiImage;
}

namespace game {

// The on-screen direction pad: touching left or right of its centre walks that way, touching its
// lower part (80 layout units or more below the centre) squats; sliding across the centre turns.
class DPadTouchController : public eng::Behaviour, public eng::UiPointerHandler {
 public:
  std::string normalSprite;
  std::string leftArrow;
  std::string rightArrow;
  std::string downArrow;
  eng::UiImage* image = nullptr;
  bool playerSquat = false;

  static constexpr float kSquatLine = -80;

  void Awake() override;
  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnDrag(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;

 private:
  eng::Vec2 localPoint(const eng::PointerEvent& e) const;
  void moveByX(float x);
  void resetPad();
  void show(const std::string& sprite);
};

}  // namespace game
