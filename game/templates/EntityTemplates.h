#pragma once

namespace eng {
class TemplateRegistry;
}

namespace game {

// The level entities of subsystem 3 that are built so far: the base-walker enemies of every world
// variant and the snowman's snowball (enemies.json), ground boxes with their obstacle markers, bonus
// and hidden blocks with their items, bricks and their pieces, crumbling blocks, the trampoline,
// the swim bubble (blocks.json) and the moving platforms. Registered after the level stand-ins, these replace
// them.
void registerEntityTemplates(eng::TemplateRegistry& registry);

// Names of the templates that are not builder slots.
namespace EntityTemplateNames {
constexpr const char* Snowball = "snowballPrefab";
constexpr const char* BrickPiece = "brickPiecePrefab";
constexpr const char* SwimBubble = "swimBubblePrefab";
constexpr const char* CoinItem = "bonusCoinItem";
constexpr const char* DiamondItem = "bonusDiamondItem";
constexpr const char* StarItem = "bonusStarItem";
constexpr const char* MushroomItem = "bonusMushroomItem";
constexpr const char* FlowerItem = "bonusFlowerItem";
constexpr const char* BaloonItem = "bonusBaloonItem";
}  // namespace EntityTemplateNames

}  // namespace game
