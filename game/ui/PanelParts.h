#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UiText.h"

namespace eng {
class Entity;
class Scene;
}  // namespace eng

namespace game::panel {

// The pieces the level's panels are made of, in canvas units.
inline constexpr eng::Color kShade{0.05f, 0.05f, 0.12f, 0.75f};
inline constexpr eng::Color kButton{0.18f, 0.22f, 0.45f, 0.9f};
inline constexpr eng::Color kWhite{1, 1, 1, 1};
// Writing on the light plate of a dialog.
inline constexpr eng::Color kInk{0.30f, 0.18f, 0.10f, 1};

// A sprite the atlas holds, or nothing (the element then shows as a box of its colour).
std::string art(const std::string& name);
eng::Entity* element(eng::Scene& s, const char* name, eng::Entity* parent, eng::Vec2 anchor, eng::Vec2 pivot,
                     eng::Vec2 pos, eng::Vec2 size);
// Spreads over its whole parent.
eng::Entity* fill(eng::Scene& s, const char* name, eng::Entity* parent);
eng::UiText* label(eng::Entity& e, float fontSize, eng::UiText::Align h = eng::UiText::Align::Center);
eng::Entity* text(eng::Scene& s, const char* name, eng::Entity* parent, eng::Vec2 anchor, eng::Vec2 pivot,
                  eng::Vec2 pos, eng::Vec2 size, float fontSize,
                  eng::UiText::Align h = eng::UiText::Align::Center);
// The level's click sound, looked up when a button is clicked so the build order does not matter.
void playButtonClick(eng::Scene& s);
// A round picture button ("ui_round_<icon>", pressed "ui_round_<icon>_pressed") that clicks when
// pressed.
eng::Entity* roundButton(eng::Scene& s, const char* name, eng::Entity* parent, eng::Vec2 anchor,
                         eng::Vec2 pos, float size, const std::string& icon, std::function<void()> onClick);
// A wide button of a coloured plate ("ui_button_<colour>") with a caption, that clicks when pressed.
eng::Entity* plateButton(eng::Scene& s, const char* name, eng::Entity* parent, eng::Vec2 anchor,
                         eng::Vec2 pos, eng::Vec2 size, const std::string& colour, const std::string& caption,
                         std::function<void()> onClick);
eng::Entity* picture(eng::Scene& s, const char* name, eng::Entity* parent, eng::Vec2 anchor, eng::Vec2 pivot,
                     eng::Vec2 pos, eng::Vec2 size, const std::string& sprite);
// A dialog plate in the middle of a panel.
eng::Entity* plate(eng::Scene& s, eng::Entity* panel, eng::Vec2 size);
eng::Entity* shadePanel(eng::Scene& s, const char* name, eng::Entity* parent);
// Dark writing for the light plate of a dialog, shrunk rather than spilling out of its box.
eng::Entity* ink(eng::Entity* textElement);

}  // namespace game::panel
