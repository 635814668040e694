/*
 * Knows the object-layer names and measures how close some other layer name comes to one of them.
 * A caller first asks for an exact, case-sensitive match. When that fails, the nearest known name
 * and its edit distance can be judged by looksLike() to tell a misspelling from an unrelated name.
 */
#include "game/level/LayerNames.h"

#include <algorithm>
#include <cctype>

#include "game/level/LevelSlots.h"

namespace game::LayerNames {
namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Levenshtein distance, one row at a time.
int editDistance(const std::string& a, const std::string& b) {
  std::vector<int> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    // The row is updated in place, so diagonal carries the previous row's value at j - 1, which
    // row[j - 1] no longer holds.
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      const int above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

const std::vector<std::string>& objectLayers() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"physics",
                                  "enemies_obstacles",
                                  "player",
                                  "enemies",
                                  "bonus_blocks",
                                  "hidden_blocks",
                                  "destroyable_blocks",
                                  "stand_destroy_blocks",
                                  "coins",
                                  "trampoline",
                                  "trap",
                                  "checkpoint",
                                  "hidden_bonus_level",
                                  "finish"};
    // Taking these from LevelSlots means a platform layer added there is known here too.
    for (const LevelSlots::PlatformLayer& p : LevelSlots::platformLayers()) n.emplace_back(p.layer);
    return n;
  }();
  return names;
}

bool isObjectLayer(const std::string& name) {
  const auto& known = objectLayers();
  return std::find(known.begin(), known.end(), name) != known.end();
}

Nearest nearest(const std::string& name) {
  const std::string key = lower(name);
  Nearest best{"", 1 << 30};
  for (const std::string& known : objectLayers()) {
    const int d = editDistance(key, known);
    // The strict comparison keeps the earlier layer in the list when two are equally near.
    if (d < best.distance) best = {known, d};
  }
  return best;
}

bool looksLike(const Nearest& n) {
  // "Coin" is one edit from "coins", and 1 * 3 <= 5 passes. A name differing only in case has
  // distance 0 and passes too.
  return n.distance <= 3 && n.distance * 3 <= static_cast<int>(n.name.size());
}

}  // namespace game::LayerNames
