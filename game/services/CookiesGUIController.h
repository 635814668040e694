#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {
class Scene;
}

namespace game {

// The data-use dialog: "Read more" opens the policy page in the browser, "OK" closes it. Nothing
// is saved, so it comes back on the next launch.
class CookiesGUIController : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> TitleText, messageText, okButton, readmoreButton;  // each with a text
  eng::Ref<eng::Entity> gui;                                               // the dialog

  void Awake() override;
  void OpenBrowserAndReadMore();
  void CloseDialog();
};

// The data-use dialog over the whole of `parent`, shown; the returned entity ("CookiesGUI") is the dialog.
eng::Entity* buildCookiesDialog(eng::Scene& scene, eng::Entity* parent);

}  // namespace game
