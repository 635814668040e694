#pragma once
#include <functional>
#include <set>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiPointerHandler.h"

namespace eng {

class UiImage;

// A pressable element: onClick runs when a pointer that went down on the button is lifted over it.
// While pressed (held and over it) its image shows the pressed look: a tint, a swapped sprite, or
// both; a button that is not interactable shows the disabled tint and ignores pointers, though it
// still hides what lies below it.
class UiButton : public Behaviour, public UiPointerHandler {
 public:
  std::function<void()> onClick;

  Color normalTint{1, 1, 1, 1};
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  // Shown on the image while pressed; empty keeps the image's own sprite.
  std::string pressedSprite;

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  bool isPressed() const;
  // The image that shows the looks; by default the one on the button's own entity.
  void setTargetImage(UiImage* image);
  UiImage* targetImage() const;

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerEnter(const PointerEvent& e) override;
  void OnPointerExit(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  bool handlesDrag() const override { return false; }

 private:
  bool interactable_ = true;
  std::set<int> holding_;  // pointers that went down here and are still held
  std::set<int> over_;     // of those, the ones over the button now
  Ref<UiImage> image_;
  bool imageSet_ = false;

  void applyLook();
};

}  // namespace eng
