#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class CreateProfile;
class StartGame;

// Keys and the gamepad on the menu: the arrows move the focus to the nearest button in their
// direction among those the player can see and press, Space (A on a pad) presses it, Escape
// goes back a step. On the world
// map Left and Right swipe the carousel instead. The focused button is drawn a little larger.
class MenuFocus : public eng::Behaviour {
 public:
  eng::Ref<CreateProfile> carousel;
  eng::Ref<StartGame> menu;             // Escape goes back a step
  eng::Ref<eng::Entity> carouselPanel;  // the carousel's panel: Left/Right swipe while it is pressable
  static constexpr float kFocusScale = 1.12f;
  static constexpr eng::Color kFocusTint{1, 0.95f, 0.6f, 1};

  void Update() override;
  eng::Entity* focused() const { return focused_.get(); }
  // Moves the focus one step (dx, dy: -1, 0 or 1; y up); false when nothing lies that way.
  bool move(int dx, int dy);
  void press();

 private:
  eng::Ref<eng::Entity> focused_;
  eng::Vec3 focusedBase_{1, 1, 1};
  void setFocus(eng::Entity* e);
  static void highlight(eng::Entity* e, bool on);
  bool pressable(eng::Entity* e) const;
  bool carouselActive() const;
  void focusCarouselCard();
};

}  // namespace game
