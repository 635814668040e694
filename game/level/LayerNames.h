#pragma once
#include <string>
#include <vector>

namespace game::LayerNames {

// Every object-layer name the builder reads, in build order. Tile layers carry no game logic and
// may be named freely.
const std::vector<std::string>& objectLayers();

bool isObjectLayer(const std::string& name);

// The known object-layer name nearest to `name` by edit distance (letter case ignored), and that
// distance.
struct Nearest {
  std::string name;
  int distance = 0;
};
Nearest nearest(const std::string& name);

// Whether a name reads like a misspelling of `n.name`: at most three edits, one per three letters.
bool looksLike(const Nearest& n);

}  // namespace game::LayerNames
