#pragma once
#include <string>

#include "engine/core/Math.h"

namespace eng {
class Entity;
}

namespace game {

// Dark ink for texts on the light dialog plates; white is for the buttons' captions.
inline constexpr eng::Color kDialogInk{0.36f, 0.2f, 0.1f, 1};

// Writes `text` into the UiText of `e`, or of its first child that has one (a button's caption).
void setDialogText(eng::Entity* e, const std::string& text);
// The text shown on `e` the same way; "" when there is none.
std::string dialogText(eng::Entity* e);

}  // namespace game
