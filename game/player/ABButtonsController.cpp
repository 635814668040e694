/*
 * Turns the selection made by the button handlers into player actions. Selecting A with a finger
 * down shoots and runs at once, while selecting B only arms a jump that the next Update performs.
 * Selection and touch are separate flags, and an action needs both.
 */
#include "game/player/ABButtonsController.h"

#include "engine/ui/UiImage.h"
#include "game/level/GameManager.h"
#include "game/menu/StaticStrings.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {

PlayerController* player() { return GameManager::Instance().playerController.get(); }

// A missing image, a list too short or an empty name leaves the current picture in place.
void show(eng::UiImage* image, const std::vector<std::string>& sprites, int index) {
  if (image && static_cast<size_t>(index) < sprites.size() && !sprites[index].empty())
    image->setSprite(sprites[index]);
}

}  // namespace

void ABButtonsController::Awake() {
  A_Image = A_Button ? A_Button->getComponent<eng::UiImage>() : nullptr;
  B_Image = B_Button ? B_Button->getComponent<eng::UiImage>() : nullptr;
  for (eng::UiImage* image : {A_Image, B_Image})
    if (image) image->setColor({1, 1, 1, StaticStrings::UI_Alpha});
}

void ABButtonsController::showA(int index) { show(A_Image, A_Sprites, index); }
void ABButtonsController::showB(int index) { show(B_Image, B_Sprites, index); }

void ABButtonsController::Update() {
  // The jump happens here, once per press of B.
  if (Clicked && B_Clicked && B_FirstClick) {
    if (PlayerController* pc = player()) pc->Jump();
    // Disarming here keeps a held B from jumping again every frame.
    B_FirstClick = false;
  }
}

void ABButtonsController::setAClicked() {
  A_Clicked = true;
  B_Clicked = false;
  PlayerController* pc = player();
  if (pc) pc->cancelCanIncreaseJump();
  // Clicked must already be set for A to act; without a touch only the selection changes. A finger
  // sliding over from B still has it set, so it shoots without lifting.
  if (!Clicked) return;
  if (pc) {
    pc->Shot();
    pc->RunFast();
  }
  showB(0);
}

void ABButtonsController::setBClicked() {
  B_FirstClick = true;
  A_Clicked = false;
  B_Clicked = true;
  if (Clicked) showA(0);
}

void ABButtonsController::setClicked() {
  Clicked = true;
  showSelectedPressed();
}

void ABButtonsController::showSelectedPressed() {
  if (A_Clicked) showA(1);
  if (B_Clicked) showB(1);
}

void ABButtonsController::cancelClicked() {
  // A_Clicked and B_Clicked keep the last selection, which is why the other methods test them
  // together with Clicked.
  Clicked = false;
  showA(0);
  showB(0);
  if (PlayerController* pc = player()) {
    pc->cancelCanIncreaseJump();
    pc->canShotNow = true;
  }
}

void ABButtonsController::A_ButtonCancel() { invoke(&ABButtonsController::A_ButtonCancelInvoke, kRunTail); }

void ABButtonsController::A_ButtonCancelInvoke() {
  // A released and pressed again 0.3 s later is held when this call arrives at 0.4 s, so the run
  // continues.
  if (Clicked && A_Clicked) return;  // A is held again
  if (PlayerController* pc = player()) pc->CancelRunFast();
}

}  // namespace game
