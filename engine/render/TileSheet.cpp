/*
 * Translates Tiled's ids and tilesets into what SDL draws. Flip flags become a flip and an angle,
 * and a tileset becomes a sheet description; a local id is turned by frameAt into the frame due at
 * a given time, and by sourceRect into a pixel rectangle.
 */
#include "engine/render/TileSheet.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/tiled/TmxTileset.h"

namespace eng {

TileOrientation TileOrientation::of(uint32_t raw) {
  constexpr uint32_t kFlipH = 0x80000000u, kFlipV = 0x40000000u, kFlipD = 0x20000000u;
  const bool h = raw & kFlipH, v = raw & kFlipV;
  int flip = (h ? SDL_FLIP_HORIZONTAL : 0) | (v ? SDL_FLIP_VERTICAL : 0);
  double angle = 0;
  if (raw & kFlipD) {
    angle = 90;
    // A vertical flip followed by the clockwise quarter turn is a plain transpose: the top-right
    // corner goes to the bottom right, then to the bottom left. The other cases combine this with
    // the remaining flags.
    if (!h && !v)
      flip = SDL_FLIP_VERTICAL;
    else if (h && !v)
      flip = SDL_FLIP_NONE;
    else if (!h && v)
      flip = SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    else
      flip = SDL_FLIP_HORIZONTAL;
  }
  return {static_cast<SDL_RendererFlip>(flip), angle};
}

TileSheet TileSheet::fromTmx(const TmxTileset& t) {
  TileSheet s;
  s.firstGid = t.firstGid;
  if (t.image) s.imagePath = t.image->path.string();
  s.tileW = t.tileWidth;
  s.tileH = t.tileHeight;
  s.columns = t.columns > 0 ? t.columns : 1;
  s.margin = t.margin;
  s.spacing = t.spacing;
  s.count = t.tileCount;
  s.offsetX = t.tileOffsetX;
  s.offsetY = t.tileOffsetY;
  for (const auto& tile : t.tiles) {
    if (tile.animation.empty()) continue;
    auto& frames = s.animations[tile.id];
    for (const auto& f : tile.animation) frames.push_back({f.tileId, f.durationMs});
  }
  return s;
}

uint32_t TileSheet::frameAt(uint32_t localId, double ms) const {
  auto it = animations.find(localId);
  if (it == animations.end()) return localId;
  long long total = 0;
  for (const auto& f : it->second) total += f.durationMs > 0 ? f.durationMs : 0;
  if (total <= 0) return localId;
  // Frames of 100 and 200 ms loop every 300: at 750 the remainder is 150, which uses up the first
  // frame and falls 50 ms into the second.
  double t = std::fmod(ms, static_cast<double>(total));
  if (t < 0) t += static_cast<double>(total);
  for (const auto& f : it->second) {
    if (f.durationMs <= 0) continue;
    if (t < f.durationMs) return f.tileId;
    t -= f.durationMs;
  }
  return it->second.back().tileId;
}

SDL_Rect TileSheet::sourceRect(uint32_t localId) const {
  // 64-bit steps: a hostile tileset's sizes near the int limit must not wrap around.
  const long long cols = columns > 0 ? columns : 1;
  const auto at = [](long long m, long long index, long long size, long long gap) {
    return static_cast<int>(std::clamp(m + index * (size + gap), 0ll - INT_MAX, 0ll + INT_MAX));
  };
  // With margin 1, spacing 2, 16-pixel tiles and 4 columns, local tile 5 is in column 1, row 1, at
  // (19, 19).
  return {at(margin, localId % cols, tileW, spacing), at(margin, localId / cols, tileH, spacing), tileW,
          tileH};
}

}  // namespace eng
