#pragma once

namespace eng {
class TemplateRegistry;
}

namespace game {

// The player character ("playerPrefab", and "playerPrefabbuy1".."playerPrefabbuy7" for the seven
// skins), its shot ("playerBulletPrefab") and the left-edge wall ("cameraColliderPrefab"), built
// from game/templates/player.json. Registering replaces any stand-ins under the same names.
void registerPlayerTemplates(eng::TemplateRegistry& registry);

// World gravity of the level scene; the player's jump is tuned against it (with its gravity scale).
inline constexpr float kLevelGravity = -30.0f;

}  // namespace game
