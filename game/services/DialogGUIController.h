#pragma once
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {
class Scene;
}

namespace game {

// The holder of the dialogs that last for the whole run (the data-use dialog). There is only ever
// one: a second holder in a scene that already has one removes itself at once. Entities end with
// their scene, so what lasts is the holder's state: which of its dialogs are open is carried over
// to the holder of the next scene, and a dialog closed once stays closed until the game is started
// again.
class DialogGUIController : public eng::Behaviour {
 public:
  static inline eng::Ref<DialogGUIController> instance;
  eng::Ref<eng::Entity> Other;  // the holder's object, which the menu shows at every start

  void Awake() override;
  void OnDestroy() override;

  // Forgets what was carried over (a new run).
  static void ResetRun();

 private:
  // Dialog name -> open, as the last holder of the run left them.
  static inline std::map<std::string, bool> carried_;
  static inline bool carrying_ = false;
};

// The holder ("DialogGUI") over the whole of `parent` with its dialogs; returns the holder's
// object, or null when this scene already has a holder.
eng::Entity* buildDialogHolder(eng::Scene& scene, eng::Entity* parent);

}  // namespace game
