#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {
class Scene;
}

namespace game {

// The rate dialog: "OK" opens this game's page in the app store, "Later" closes it, "Never" closes
// it for good. Choosing "OK" or "Never" stores 1 under "RATE_WAS_DONE", after which the level
// finish never opens it again.
class RateGUIController : public eng::Behaviour {
 public:
  static inline const std::string kStorePrefix = "market://details?id=";

  eng::Ref<eng::Entity> text, okButton, laterButton, neverButton;  // each with a text on it or a child
  eng::Ref<eng::Entity> gui;                                       // the dialog

  void Awake() override;
  void OpenStore();
  void LaterShow();
  void NeverShow();
};

// The rate dialog over the whole of `parent`, hidden; the returned entity ("RateGUI") is the one to show.
eng::Entity* buildRateDialog(eng::Scene& scene, eng::Entity* parent);

}  // namespace game
