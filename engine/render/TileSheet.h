#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

struct TmxTileset;

// One step of a tile animation: show local tile `tileId` for `durationMs`.
struct TileFrame {
  uint32_t tileId = 0;
  int durationMs = 0;
};

// How SDL draws a tile whose global id carries Tiled's flip flags (top bits): SDL flips the source
// first and then turns it clockwise about the centre; Tiled's diagonal flip is a transpose.
struct TileOrientation {
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  double angle = 0;

  static TileOrientation of(uint32_t rawGid);
};

// A tile sheet picture cut into a grid of tiles, as a Tiled tileset describes it.
struct TileSheet {
  uint32_t firstGid = 1;
  SDL_Texture* texture = nullptr;  // when null, `imagePath` is loaded through the renderer
  std::string imagePath;
  int tileW = 32, tileH = 32;
  int columns = 1;
  int margin = 0, spacing = 0;
  int count = 0;
  int offsetX = 0, offsetY = 0;  // pixels added where tiles are drawn (y down)
  // Animated tiles by local id.
  std::unordered_map<uint32_t, std::vector<TileFrame>> animations;

  static TileSheet fromTmx(const TmxTileset& tileset);

  bool contains(uint32_t gid) const {
    return gid >= firstGid && gid - firstGid < static_cast<uint32_t>(count);
  }
  // The local tile shown `ms` milliseconds into its animation (looping); `localId` when not animated.
  uint32_t frameAt(uint32_t localId, double ms) const;
  // Where a local tile lies in the picture, margin and spacing applied.
  SDL_Rect sourceRect(uint32_t localId) const;
};

}  // namespace eng
