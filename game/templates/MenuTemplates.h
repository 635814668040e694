#pragma once

namespace eng {
class TemplateRegistry;
}

namespace game {

// The menu's templates: a world's level view ("levelSelectWorldView") and a level button
// ("LevelButton").
void registerMenuTemplates(eng::TemplateRegistry& registry);

}  // namespace game
