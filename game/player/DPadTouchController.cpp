/*
 * Maps a touch to walking or squatting according to its position in the pad's own coordinates. The
 * height is judged only when the finger lands; later drags use the horizontal side alone. Each
 * walking update resets the pad before showing an arrow.
 */
#include "game/player/DPadTouchController.h"

#include "engine/core/Entity.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/level/GameManager.h"
#include "game/menu/StaticStrings.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {
PlayerController* player() { return GameManager::Instance().playerController.get(); }
}  // namespace

void DPadTouchController::Awake() {
  image = entity().getComponent<eng::UiImage>();
  if (image) image->setColor({1, 1, 1, StaticStrings::UI_Alpha});
}

eng::Vec2 DPadTouchController::localPoint(const eng::PointerEvent& e) const {
  eng::Vec2 local{0, 0};
  const auto* rect = entity().getComponent<eng::UiRect>();
  // A failed conversion yields the centre, which lies above the squat line and counts as the right
  // side.
  if (!rect || !rect->screenToLocal({e.x, e.y}, local)) return {0, 0};
  return local;
}

void DPadTouchController::OnPointerDown(const eng::PointerEvent& e) {
  const eng::Vec2 p = localPoint(e);
  // A touch at exactly -80 squats, while one at -79 walks by its side.
  if (p.y <= kSquatLine) {
    playerSquat = true;
    show(downArrow);
    if (PlayerController* pc = player()) pc->Squat();
    return;
  }
  moveByX(p.x);
}

void DPadTouchController::OnDrag(const eng::PointerEvent& e) {
  if (playerSquat) return;  // a touch that began squatting stays a squat
  moveByX(localPoint(e).x);
}

void DPadTouchController::OnPointerUp(const eng::PointerEvent& /*e*/) {
  resetPad();
  if (PlayerController* pc = player()) pc->CancelWalk();
}

void DPadTouchController::moveByX(float x) {
  // Resetting first means an arrow without a sprite name leaves the normal picture, not the
  // previous arrow.
  resetPad();
  PlayerController* pc = player();
  if (x >= 0) {
    show(rightArrow);
    if (pc) pc->StartWalk(false);
  } else {
    show(leftArrow);
    if (pc) pc->StartWalk(true);
  }
}

void DPadTouchController::resetPad() {
  playerSquat = false;
  show(normalSprite);
}

void DPadTouchController::show(const std::string& sprite) {
  if (image && !sprite.empty()) image->setSprite(sprite);
}

}  // namespace game
