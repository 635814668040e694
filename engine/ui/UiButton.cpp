/*
 * Turns pointer events into a button's look and click. Events update two pointer sets, from which
 * the pressed state is derived, and each change ends in applyLook, which pushes tint and sprite to
 * the target image.
 */
#include "engine/ui/UiButton.h"

#include "engine/core/Entity.h"
#include "engine/ui/UiImage.h"

namespace eng {

void UiButton::setInteractable(bool on) {
  interactable_ = on;
  if (!on) {
    holding_.clear();
    over_.clear();
  }
  applyLook();
}

bool UiButton::isPressed() const { return interactable_ && !over_.empty(); }

void UiButton::setTargetImage(UiImage* image) {
  // The outgoing image drops the button's tint and sprite, or it would stay stuck in the last
  // look.
  if (UiImage* old = targetImage()) {
    old->setTint({});
    old->setOverrideSprite("");
  }
  image_ = image;
  // Set even for null, so a null image means no target instead of falling back to the entity's
  // own.
  imageSet_ = true;
  applyLook();
}

UiImage* UiButton::targetImage() const { return imageSet_ ? image_.get() : entity().getComponent<UiImage>(); }

void UiButton::Awake() { applyLook(); }

void UiButton::OnDisable() {
  holding_.clear();
  over_.clear();
  applyLook();
}

void UiButton::OnPointerDown(const PointerEvent& e) {
  if (!interactable_) return;
  holding_.insert(e.pointerId);
  over_.insert(e.pointerId);
  applyLook();
}

void UiButton::OnPointerUp(const PointerEvent& e) {
  holding_.erase(e.pointerId);
  over_.erase(e.pointerId);
  applyLook();
}

void UiButton::OnPointerEnter(const PointerEvent& e) {
  // A pointer pressed elsewhere and slid in doesn't press the button.
  if (!holding_.count(e.pointerId)) return;
  over_.insert(e.pointerId);
  applyLook();
}

void UiButton::OnPointerExit(const PointerEvent& e) {
  over_.erase(e.pointerId);
  applyLook();
}

void UiButton::OnPointerClick(const PointerEvent&) {
  if (interactable_ && onClick) onClick();
}

void UiButton::applyLook() {
  UiImage* img = targetImage();
  if (!img) return;
  const bool pressed = isPressed();
  img->setTint(!interactable_ ? disabledTint : pressed ? pressedTint : normalTint);
  img->setOverrideSprite(pressed ? pressedSprite : "");
}

}  // namespace eng
