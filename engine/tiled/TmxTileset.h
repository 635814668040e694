#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/tiled/TmxImageLayer.h"
#include "engine/tiled/TmxObjectGroup.h"
#include "engine/tiled/TmxProperties.h"

namespace eng {

// One step of a tile animation: show tile `tileId` (local to the tileset) for `durationMs`.
struct TmxFrame {
  std::uint32_t tileId = 0;
  int durationMs = 0;
  bool operator==(const TmxFrame&) const = default;
};

// Per-tile data of a tileset: only the tiles the file lists have an entry.
struct TmxTile {
  std::uint32_t id = 0;  // local to the tileset
  std::string type;
  TmxProperties properties;
  std::vector<TmxFrame> animation;
  std::optional<TmxImage> image;              // tiles of an image-collection tileset
  std::optional<TmxObjectGroup> objectGroup;  // collision shapes, tile units of the map

  // The local tile id shown `elapsedMs` after the animation started, looping; the tile's own id
  // when it has no animation (or only zero-length frames).
  std::uint32_t frameAt(double elapsedMs) const;
};

// A pixel rectangle inside a tileset image.
struct TmxPixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const TmxPixelRect&) const = default;
};

struct TmxTileset {
  std::uint32_t firstGid = 1;
  std::string source;                // external tileset file as written; empty when embedded
  std::filesystem::path sourcePath;  // resolved path of the external file
  std::string name;
  int tileWidth = 0;  // pixels
  int tileHeight = 0;
  int spacing = 0;
  int margin = 0;
  int tileCount = 0;    // as written, or derived from the image
  int columns = 0;      // as written, or derived from the image
  int tileOffsetX = 0;  // pixels, added where the tiles are drawn (y downwards)
  int tileOffsetY = 0;
  std::optional<TmxImage> image;  // absent for an image-collection tileset
  TmxProperties properties;
  std::vector<TmxTile> tiles;  // sorted by id

  // The listed data of local tile `localId`, or nullptr.
  const TmxTile* tile(std::uint32_t localId) const;
  // Whether global id `gid` (without flags) belongs to this tileset.
  bool contains(std::uint32_t gid) const {
    return gid >= firstGid &&
           static_cast<std::uint64_t>(gid) < static_cast<std::uint64_t>(firstGid) + tileCount;
  }
  // Where local tile `localId` lies in the tileset image (margin and spacing applied).
  TmxPixelRect sourceRect(std::uint32_t localId) const;
};

}  // namespace eng
