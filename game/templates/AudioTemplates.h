#pragma once

namespace eng {
class TemplateRegistry;
}

namespace game {

// "GameMusicManager": the level scene's music source (looped) with its manager and every clip.
// "SoundsManager": the button-click source with its player.
// Clips come from the clip table beside the clip files (clips.txt), by default named like the field.
void registerAudioTemplates(eng::TemplateRegistry& registry);

}  // namespace game
