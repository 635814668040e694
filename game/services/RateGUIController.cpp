/*
 * Builds the rate dialog in code and carries out its three answers. The builder wires each button
 * to a controller method, and each method hides the dialog through `gui`. Two of the answers also
 * write the setting that stops further prompts.
 */
#include "game/services/RateGUIController.h"

#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiText.h"
#include "game/menu/StaticStrings.h"
#include "game/services/DialogText.h"
#include "game/ui/PanelParts.h"

namespace game {

void RateGUIController::Awake() {
  setDialogText(text.get(), StaticStrings::RateDialogText);
  setDialogText(okButton.get(), StaticStrings::RateDialogOkText);
  setDialogText(laterButton.get(), StaticStrings::RateDialogLaterText);
  setDialogText(neverButton.get(), StaticStrings::RateDialogNeverText);
}

void RateGUIController::OpenStore() {
  // Stored before the store opens, because the game may be sent to the background and ended there.
  eng::SettingsStore::instance().setInt(StaticStrings::PrefsRateWasDone, 1);
  eng::Application& app = eng::Application::instance();
  app.openStoreUrl(kStorePrefix + app.identifier());
  if (gui) gui->setActive(false);
}

void RateGUIController::LaterShow() {
  // Nothing is stored, so the dialog may be offered again.
  if (gui) gui->setActive(false);
}

void RateGUIController::NeverShow() {
  if (gui) gui->setActive(false);
  // The same value that OpenStore writes: the save does not tell a refusal from a visit to the
  // store.
  eng::SettingsStore::instance().setInt(StaticStrings::PrefsRateWasDone, 1);
}

eng::Entity* buildRateDialog(eng::Scene& s, eng::Entity* parent) {
  using namespace panel;
  eng::Entity* root = shadePanel(s, "RateGUI", parent);
  auto* rate = root->addComponent<RateGUIController>();
  rate->gui = root;
  eng::Entity* board = plate(s, root, {720, 400});
  rate->text = text(s, "RateText", board, {0.5f, 0.66f}, {0.5f, 0.5f}, {0, 0}, {660, 170}, 38);
  rate->text->getComponent<eng::UiText>()->setColor(kDialogInk);
  // The three buttons stand 220 apart and are 190 wide, which leaves gaps of 30. Their captions
  // are empty here because Awake fills them in.
  rate->okButton = plateButton(s, "RateOkButton", board, {0.5f, 0.2f}, {-220, 0}, {190, 76}, "green", "",
                               [rate] { rate->OpenStore(); });
  rate->laterButton = plateButton(s, "RateLaterButton", board, {0.5f, 0.2f}, {0, 0}, {190, 76}, "yellow", "",
                                  [rate] { rate->LaterShow(); });
  rate->neverButton = plateButton(s, "RateNeverButton", board, {0.5f, 0.2f}, {220, 0}, {190, 76}, "red", "",
                                  [rate] { rate->NeverShow(); });
  root->setActive(false);
  return root;
}

}  // namespace game
