#pragma once

namespace eng {
class Entity;
class Scene;
}  // namespace eng

namespace game {

class GameMenusController;

// The continue offer on the death panel's plate: the countdown ring, the pay and advert buttons,
// the decline button, and the loss panel that takes the offer's place when the count runs out.
// Returns the offer's entity (the one carrying Continue).
eng::Entity* buildContinueOffer(eng::Scene& scene, GameMenusController& menus, eng::Entity* deathPlate);

}  // namespace game
