#pragma once

namespace eng {
class TemplateRegistry;
}

namespace game {

// Registers a plain template for the builder's non-enemy slots: the right tag, collider and a
// visible sprite, so a level shows and plays its layout. Later registrations under the same slot
// name replace these. The enemy slots come from the enemy template files (EnemyTemplates.h).
void registerLevelTemplates(eng::TemplateRegistry& registry);

}  // namespace game
