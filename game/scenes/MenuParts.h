#pragma once

namespace eng {
class Entity;
class Scene;
}  // namespace eng

namespace game {

class StartGame;

// Pieces of the menu scene, built by MenuScene.
namespace menuparts {

// The world map: the carousel with the world cards and their buy and trial buttons, the backdrop
// behind an open world and the holder of the level views.
void buildWorldMap(eng::Scene& s, StartGame& menu, eng::Entity* root);
// The settings panel with the game's version and the links.
void buildSettings(eng::Scene& s, StartGame& menu, eng::Entity* root);

// The skin shop and the currency panel, built hidden; their doors are the menu's.
void buildShopHolders(eng::Scene& s, StartGame& menu, eng::Entity* root);

}  // namespace menuparts
}  // namespace game
