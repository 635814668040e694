#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {
class UiImage;
}

namespace game {

// The two on-screen action buttons: A shoots and runs, B jumps (held, the jump climbs). The pair
// works as one selector with one shared "a finger is down" flag.
class ABButtonsController : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> A_Button, B_Button;
  std::vector<std::string> A_Sprites, B_Sprites;  // 0 normal, 1 pressed
  eng::UiImage* A_Image = nullptr;
  eng::UiImage* B_Image = nullptr;
  bool A_Clicked = false;
  bool B_Clicked = false;
  bool Clicked = false;
  bool B_FirstClick = false;

  // Running outlasts the release of A by this long, so quick re-presses keep the run going.
  static constexpr double kRunTail = 0.4;

  void Awake() override;
  void Update() override;

  void setAClicked();
  void setBClicked();
  void setClicked();
  void cancelClicked();
  void A_ButtonCancel();
  void A_ButtonCancelInvoke();

  // Shows the pressed picture of the selected button.
  void showSelectedPressed();

 private:
  void showA(int index);
  void showB(int index);
};

}  // namespace game
