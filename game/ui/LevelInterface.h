#pragma once

namespace eng {
class Entity;
class Scene;
}  // namespace eng

namespace game {

// Builds the level scene's interface: the HUD with the on-screen controls, the hurry-up banner,
// the pause, death and level-finish panels, the "Get Ready" overlay and the loading screen, wired to one
// GameMenusController. Adds the scene's UiSystem when it has none. Returns the root ("GUIS").
eng::Entity* buildLevelInterface(eng::Scene& scene);

}  // namespace game
