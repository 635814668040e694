#pragma once
#include <limits>

namespace eng {
class Entity;
}

namespace game {

class EnemyControllerBase;
class PlayerController;

// What the enemy kinds ask of the level around them: the pause, the view's height, the player.
// Every call copes with a bare scene (no camera, no player).
namespace KindLinks {

// Per-frame kind logic stands still while the game is paused (time scale 0).
bool gamePaused();
// Half the main camera's view height in world units; 7 (the level camera's) without a camera.
float halfViewHeight();
// The player's entity from the hub, or null.
eng::Entity* playerEntity();
// Horizontal distance from x to the player; infinity without a player.
float playerDistanceX(float x);
// The enemy base on the same entity (looked up once when a kind is created).
EnemyControllerBase* baseOf(eng::Entity& e);

inline constexpr float kFar = std::numeric_limits<float>::infinity();

}  // namespace KindLinks
}  // namespace game
