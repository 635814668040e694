#pragma once
#include <string>

namespace eng {
class Entity;
}

namespace game {

// Writes `text` into the UiText of `e`, or of its first child that has one (a button's caption).
void setDialogText(eng::Entity* e, const std::string& text);
// The text shown on `e` the same way; "" when there is none.
std::string dialogText(eng::Entity* e);

}  // namespace game
