#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/tiled/TmxColor.h"
#include "engine/tiled/TmxImageLayer.h"
#include "engine/tiled/TmxLayer.h"
#include "engine/tiled/TmxObjectGroup.h"
#include "engine/tiled/TmxProperties.h"
#include "engine/tiled/TmxTileset.h"

namespace eng {

enum class TmxLayerKind { Tile, Object, Image };

// One entry of the map's layer order: which list the layer is in, and where.
struct TmxLayerRef {
  TmxLayerKind kind = TmxLayerKind::Tile;
  std::size_t index = 0;
  bool operator==(const TmxLayerRef&) const = default;
};

// A loaded TMX map. Layer names are unique across all three kinds: a layer whose name was already
// taken when it was read has 2, then 3, ... appended until the name is free, so only the first
// layer of a given name answers to it. Layers inside layer groups are not read.
struct TmxMap {
  std::string version;  // format version, e.g. "1.10"
  std::string tiledVersion;
  std::string orientation;  // "orthogonal" for the maps the geometry helpers serve
  std::string renderOrder;
  int width = 0;  // tiles
  int height = 0;
  int tileWidth = 0;  // pixels per tile
  int tileHeight = 0;
  std::optional<TmxColor> backgroundColor;
  TmxProperties properties;

  std::vector<TmxTileset> tilesets;          // file order
  std::vector<TmxLayer> tileLayers;          // file order among tile layers
  std::vector<TmxObjectGroup> objectGroups;  // file order among object layers
  std::vector<TmxImageLayer> imageLayers;    // file order among image layers
  std::vector<TmxLayerRef> layerOrder;       // every layer, in file (drawing) order

  // The layer of that exact name, or nullptr when there is none or it is of another kind.
  const TmxLayer* tileLayer(const std::string& name) const;
  const TmxObjectGroup* objectGroup(const std::string& name) const;
  const TmxImageLayer* imageLayer(const std::string& name) const;

  const std::string& layerName(const TmxLayerRef& ref) const;

  // The tileset that global id `gid` (flags stripped) belongs to: the one with the greatest
  // firstGid not above gid. nullptr for 0 or an id below every tileset.
  const TmxTileset* tilesetFor(std::uint32_t gid) const;

  // One line for the log: size in tiles, tile size, orientation and format version.
  std::string description() const;
};

}  // namespace eng
