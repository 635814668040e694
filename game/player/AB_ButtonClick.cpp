/*
 * Translates pointer events into calls on the shared controller, with AButton telling which half
 * this is. Pressing sets the touch flag, entering only moves the selection, and releasing clears
 * the touch.
 */
#include "game/player/AB_ButtonClick.h"

#include "game/player/ABButtonsController.h"

namespace game {

void AB_ButtonClick::Awake() {
  if (AB_ButtonMain) ABController = AB_ButtonMain->getComponent<ABButtonsController>();
}

void AB_ButtonClick::OnPointerDown(const eng::PointerEvent& /*e*/) {
  ABButtonsController* ab = ABController.get();
  if (!ab) return;
  // Set before setAClicked(), which returns without shooting while this is false.
  ab->Clicked = true;
  if (AButton)
    ab->setAClicked();
  else
    ab->setBClicked();
  ab->showSelectedPressed();
}

void AB_ButtonClick::OnPointerEnter(const eng::PointerEvent& /*e*/) {
  ABButtonsController* ab = ABController.get();
  if (!ab) return;
  if (AButton) {
    ab->setAClicked();
  } else {
    // Sliding onto B schedules the end of A's run.
    ab->A_ButtonCancel();
    ab->setBClicked();
  }
  if (ab->Clicked) ab->showSelectedPressed();
}

void AB_ButtonClick::OnPointerUp(const eng::PointerEvent& /*e*/) {
  ABButtonsController* ab = ABController.get();
  if (!ab) return;
  ab->cancelClicked();
  if (AButton) ab->A_ButtonCancel();
}

}  // namespace game
