#pragma once

namespace eng {
class TemplateRegistry;
}

namespace game {

// Registers a template for every slot the level builder fills. Kinds whose own behaviour is not
// written yet get a simple stand-in: the right tag, collider and a visible sprite, so a level shows
// and plays its layout. Later registrations under the same slot name replace these.
void registerLevelTemplates(eng::TemplateRegistry& registry);

}  // namespace game
