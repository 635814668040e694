/*
 * Answers queries on an already loaded tileset: which frame an animation shows at a given time,
 * which listed tile has a given local id, and which pixels of the image a tile covers. Nothing
 * here changes the tileset. The id lookup is a binary search, so it relies on `tiles` staying
 * sorted by id.
 */
#include "engine/tiled/TmxTileset.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace eng {

std::uint32_t TmxTile::frameAt(double elapsedMs) const {
  double total = 0.0;
  for (const TmxFrame& f : animation) total += std::max(0, f.durationMs);
  if (total <= 0.0) return id;
  if (!std::isfinite(elapsedMs)) return animation.front().tileId;
  // With frames of 100 and 200 ms, 350 wraps to 50, in the first frame; -50 becomes 250, 150 into
  // the second.
  double t = std::fmod(elapsedMs, total);
  if (t < 0.0) t += total;
  for (const TmxFrame& f : animation) {
    const double d = std::max(0, f.durationMs);
    if (t < d) return f.tileId;
    t -= d;
  }
  return animation.back().tileId;  // rounding at the very end of the loop
}

const TmxTile* TmxTileset::tile(std::uint32_t localId) const {
  auto it = std::lower_bound(tiles.begin(), tiles.end(), localId,
                             [](const TmxTile& t, std::uint32_t id) { return t.id < id; });
  return (it != tiles.end() && it->id == localId) ? &*it : nullptr;
}

TmxPixelRect TmxTileset::sourceRect(std::uint32_t localId) const {
  // 64-bit steps: a hostile tileset's sizes near the int limit must not wrap around.
  const long long cols = std::max(1, columns);
  const auto at = [](long long margin, long long index, long long size, long long gap) {
    return static_cast<int>(std::clamp(margin + index * (size + gap), 0ll - INT_MAX, 0ll + INT_MAX));
  };
  return {at(margin, localId % cols, tileWidth, spacing), at(margin, localId / cols, tileHeight, spacing),
          tileWidth, tileHeight};
}

}  // namespace eng
