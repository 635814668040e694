/*
 * Maps layer names to integer ids and back through one fixed list, where a name's index is its id
 * and its place in the drawing order.
 */
#include "engine/render/SortingLayers.h"

#include <unordered_set>

#include "engine/core/Log.h"

namespace eng {

const std::vector<std::string>& SortingLayers::all() {
  // The one list of layers; the constants in the header follow its order.
  static const std::vector<std::string> names = {"Background", "Default", "Foreground", "Player", "UI-world"};
  return names;
}

int SortingLayers::id(const std::string& layerName) {
  const auto& names = all();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == layerName) return static_cast<int>(i);
  // Lives for the whole run, so a bad name asked for every frame is logged a single time.
  static std::unordered_set<std::string> reported;
  if (reported.insert(layerName).second) logLine("SortingLayers: no layer named " + layerName);
  return Default;
}

const std::string& SortingLayers::name(int layerId) {
  // The result is a reference, so the empty answer needs static storage too.
  static const std::string none;
  const auto& names = all();
  if (layerId < 0 || layerId >= static_cast<int>(names.size())) return none;
  return names[static_cast<size_t>(layerId)];
}

}  // namespace eng
