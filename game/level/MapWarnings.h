#pragma once
#include <string>
#include <vector>

namespace eng {
struct TmxMap;
}

namespace game {

class MapLoader;

// What the map linter found that still lets the level be built but that a designer should fix.
struct MapLintInput {
  const eng::TmxMap& map;
  // The builder after building the map at `level`; null when the map was read but not built.
  const MapLoader* loader = nullptr;
  int level = 0;
  // Sprites that building the map asked for and the atlas does not hold (empty when unchecked).
  std::vector<std::string> missingSprites;
};

// One line per finding, checks in a fixed order. A new check is one function added to the table
// in MapWarnings.cpp.
std::vector<std::string> mapWarnings(const MapLintInput& in);

}  // namespace game
