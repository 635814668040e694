#pragma once
#include <string>
#include <vector>

namespace eng {
struct TmxMap;
}

namespace game {

// Whether a map's hidden bonus area can be travelled: a way in needs the area's start, a point to
// land on inside the map and a way back out. The builder closes the ways in of an area that fails
// (the rest of the level plays); --check-map prints the same lines.
struct BonusAreaCheck {
  // True when the map has a bonus area at all (an "isHiddenBonus" marker) and nothing below is wrong.
  bool playable = false;
  // One line per problem found.
  std::vector<std::string> problems;

  static BonusAreaCheck of(const eng::TmxMap& map);
  // A marker of the "hidden_bonus_level" layer that names a point the player is put at.
  static bool isLandingPoint(const std::string& marker);
};

}  // namespace game
