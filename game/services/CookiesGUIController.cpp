/*
 * Builds the data-use dialog and runs its two buttons. The builder wires the controller's
 * references and leaves the captions empty; Awake then fills them from the static strings. Both
 * buttons end by hiding the root entity, which stays in the scene inactive.
 */
#include "game/services/CookiesGUIController.h"

#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/ui/UiText.h"
#include "game/menu/StaticStrings.h"
#include "game/services/DialogText.h"
#include "game/ui/PanelParts.h"

namespace game {

// The references must be wired before this runs: setDialogText silently skips a null entity, which
// would leave its text blank.
void CookiesGUIController::Awake() {
  setDialogText(TitleText.get(), StaticStrings::cookiesDialogTitle);
  setDialogText(messageText.get(), StaticStrings::cookiesDialogMessage);
  setDialogText(okButton.get(), StaticStrings::cookiesOkButton);
  setDialogText(readmoreButton.get(), StaticStrings::cookiesReadMoreButton);
}

void CookiesGUIController::OpenBrowserAndReadMore() {
  eng::Application::instance().openUrl(StaticStrings::cookiesPolicyUrl);
  if (gui) gui->setActive(false);
}

void CookiesGUIController::CloseDialog() {
  if (gui) gui->setActive(false);
}

eng::Entity* buildCookiesDialog(eng::Scene& s, eng::Entity* parent) {
  using namespace panel;
  eng::Entity* root = shadePanel(s, "CookiesGUI", parent);
  auto* cookies = root->addComponent<CookiesGUIController>();
  cookies->gui = root;
  eng::Entity* board = plate(s, root, {900, 500});
  cookies->TitleText = text(s, "CookiesTitle", board, {0.5f, 1}, {0.5f, 1}, {0, -24}, {700, 64}, 46);
  eng::Entity* message =
      text(s, "CookiesMessage", board, {0.5f, 0.56f}, {0.5f, 0.5f}, {0, 0}, {800, 240}, 28);
  message->getComponent<eng::UiText>()->wrap = true;
  message->getComponent<eng::UiText>()->setColor(kDialogInk);
  cookies->TitleText->getComponent<eng::UiText>()->setColor(kDialogInk);
  cookies->messageText = message;
  // The two buttons sit 300 apart (150 and -150) and are 240 wide, which leaves a gap of 60
  // between them.
  cookies->okButton = plateButton(s, "CookiesOkButton", board, {0.5f, 0.14f}, {150, 0}, {240, 76}, "green",
                                  "", [cookies] { cookies->CloseDialog(); });
  cookies->readmoreButton =
      plateButton(s, "CookiesReadMoreButton", board, {0.5f, 0.14f}, {-150, 0}, {240, 76}, "blue", "",
                  [cookies] { cookies->OpenBrowserAndReadMore(); });
  return root;
}

}  // namespace game
