#pragma once
#include "engine/core/Math.h"

namespace eng {
class Entity;
struct TmxMap;
}  // namespace eng

namespace game {

// What the builder does to an entity beyond creating it: sizing its box to a map rectangle and
// drawing the map's tile layers under the builder's node in the world frame of the colliders.
namespace LevelPlacement {

// Sets the entity's box collider (the template's, or a new solid one) to `size` and `offset`.
void setBox(eng::Entity& e, eng::Vec2 size, eng::Vec2 offset);

// One child entity per visible tile layer, and per visible object layer holding tile objects, in
// drawing order, each drawing only what the camera sees.
void drawTileLayers(eng::Entity& parent, const eng::TmxMap& map, float halfExtent, int sortingOrder);

}  // namespace LevelPlacement
}  // namespace game
