#pragma once

namespace game {

// Where the goal's pieces stand, in world units. The goal's trigger is placed at y = 0.8 whatever
// the map; the player slides down the pole to its bottom, walks right into the castle's door, and
// the flag comes down by its drop. Maps, the goal's template and the map linter follow these.
namespace GoalMeasures {
constexpr float kFlagY = 0.8f;
constexpr float kPoleBottom = -6.92f;
constexpr float kCastleDoor = 14.6f;
constexpr float kFlagDrop = 8.75f;
}  // namespace GoalMeasures

}  // namespace game
