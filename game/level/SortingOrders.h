#pragma once

namespace game {

// Drawing order of the level's world layers, back to front.
namespace SortingOrders {
constexpr int BackgroundFar = -200;
constexpr int BackgroundNear = -150;
constexpr int TilesBehind = -100;  // tile layers start here, one order step each
constexpr int Blocks = 10;
constexpr int Items = 20;
constexpr int Enemies = 30;
constexpr int Player = 40;
constexpr int Effects = 50;
}  // namespace SortingOrders

}  // namespace game
