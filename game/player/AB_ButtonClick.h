#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiPointerHandler.h"

namespace game {

class ABButtonsController;

// One of the two action buttons: hands its pointer events to the pair's controller.
class AB_ButtonClick : public eng::Behaviour, public eng::UiPointerHandler {
 public:
  bool AButton = false;
  eng::Ref<eng::Entity> AB_ButtonMain;
  eng::Ref<ABButtonsController> ABController;

  void Awake() override;
  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerEnter(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;
};

}  // namespace game
