#pragma once

namespace game {

// What a bonus block or brick releases.
enum class BonusType { Coin = 0, Diamond = 1, Star = 2, Mushroom = 3, Baloon = 4 };

// The kind of a level's hidden bonus area.
enum class BonusLevelType { Underground = 0, Water = 1, Clouds = 2 };

}  // namespace game
