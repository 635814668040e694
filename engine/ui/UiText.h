#pragma once
#include <string>

#include "engine/core/Colorable.h"
#include "engine/core/Component.h"

namespace eng {

// A text label on an interface element, laid out inside the element's box.
class UiText : public Component, public Colorable {
 public:
  enum class Align { Start, Center, End };  // left/bottom, middle, right/top

  std::string text;
  // Font by name (empty: the default font) and size in canvas units.
  std::string font;
  float fontSize = 24;
  Align horizontal = Align::Center;
  Align vertical = Align::Center;
  // Texts let pointers through to what lies below unless told otherwise.
  bool raycastTarget = false;

  Color color() const override { return color_; }
  void setColor(Color c) override { color_ = c; }

 private:
  Color color_{};
};

}  // namespace eng
