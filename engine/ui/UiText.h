#pragma once
#include <string>

#include "engine/core/Colorable.h"
#include "engine/core/Component.h"
#include "engine/render/TextImage.h"

namespace eng {

// A text label on an interface element, placed inside the element's box by its alignment (it may
// overflow the box). Drawn at the font size the canvas scale gives, so it stays sharp at any window
// size; the entity's scale (a pop tween) scales the drawn picture instead.
class UiText : public Component, public Colorable {
 public:
  enum class Align { Start, Center, End };  // left/bottom, middle, right/top

  std::string text;
  // Font by name (empty: the default font) and size in canvas units.
  std::string font;
  float fontSize = 24;
  Align horizontal = Align::Center;
  Align vertical = Align::Center;
  // Lines break at the box's width (besides at '\n').
  bool wrap = false;
  // Drawn smaller when the text would not fit its box (a long number in a HUD label); not with wrap.
  bool shrinkToFit = false;
  // Texts let pointers through to what lies below unless told otherwise.
  bool raycastTarget = false;

  Color color() const override { return color_; }
  void setColor(Color c) override { color_ = c; }

 private:
  friend class UiDrawer;
  Color color_{};
  TextImage image_;  // the rendered text, redone only when it changes
};

}  // namespace eng
