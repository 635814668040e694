/*
 * Keeps the open or closed state of the dialogs across scenes in static members. OnDestroy of the
 * current holder saves each child's state by name, and Awake of the next one applies it. On the
 * first run nothing is carried, so the dialogs stay as built.
 */
#include "game/services/DialogGUIController.h"

#include "engine/core/Scene.h"
#include "game/services/CookiesGUIController.h"
#include "game/ui/PanelParts.h"

namespace game {

void DialogGUIController::Awake() {
  if (instance && instance.get() != this) {
    scene().destroy(&entity());
    return;
  }
  instance = this;
  if (!carrying_) return;
  for (eng::Entity* dialog : entity().children()) {
    auto it = carried_.find(dialog->name);
    if (it != carried_.end()) dialog->setActive(it->second);
  }
}

void DialogGUIController::OnDestroy() {
  // A rejected duplicate must not overwrite the states that the real holder will save.
  if (instance.get() != this) return;  // a second holder going away carries nothing
  carried_.clear();
  for (eng::Entity* dialog : entity().children()) carried_[dialog->name] = dialog->activeSelf();
  carrying_ = true;
}

void DialogGUIController::ResetRun() {
  instance.reset();
  carried_.clear();
  carrying_ = false;
}

eng::Entity* buildDialogHolder(eng::Scene& s, eng::Entity* parent) {
  if (DialogGUIController::instance && &DialogGUIController::instance->scene() == &s) return nullptr;
  eng::Entity* holder = panel::fill(s, "DialogGUI", parent);
  auto* controller = holder->addComponent<DialogGUIController>();
  controller->Other = holder;
  buildCookiesDialog(s, holder);
  return holder;
}

}  // namespace game
