#pragma once

namespace eng {
class Entity;
class Scene;
}  // namespace eng

namespace game {

class GameMenusController;

// The level's item shop ("StoreGUI", hidden): the four item cards, the three gem trades, the coin
// label and the button back to play. Set as the interface's StoreGUI.
eng::Entity* buildItemShopPanel(eng::Scene& scene, GameMenusController& menus, eng::Entity* gui);

}  // namespace game
