/*
 * Answers questions about a map that has been filled in: which layer bears a name, what a
 * layer-order entry is called, which tileset a global tile id belongs to, and how to sum the map
 * up for a log.
 */
#include "engine/tiled/TmxMap.h"

namespace eng {

namespace {

template <typename Layer>
const Layer* findByName(const std::vector<Layer>& layers, const std::string& name) {
  for (const Layer& l : layers) {
    if (l.name == name) return &l;
  }
  return nullptr;
}

}  // namespace

const TmxLayer* TmxMap::tileLayer(const std::string& name) const { return findByName(tileLayers, name); }

const TmxObjectGroup* TmxMap::objectGroup(const std::string& name) const {
  return findByName(objectGroups, name);
}

const TmxImageLayer* TmxMap::imageLayer(const std::string& name) const {
  return findByName(imageLayers, name);
}

// An index counts within the list its kind selects, not across all layers; at() throws
// std::out_of_range when that list has no such entry.
const std::string& TmxMap::layerName(const TmxLayerRef& ref) const {
  switch (ref.kind) {
    case TmxLayerKind::Tile:
      return tileLayers.at(ref.index).name;
    case TmxLayerKind::Object:
      return objectGroups.at(ref.index).name;
    case TmxLayerKind::Image:
      break;
  }
  return imageLayers.at(ref.index).name;
}

const TmxTileset* TmxMap::tilesetFor(std::uint32_t gid) const {
  gid &= ~TmxCell::FlagMask;
  if (gid == 0) return nullptr;
  const TmxTileset* best = nullptr;
  for (const TmxTileset& ts : tilesets) {
    // Tilesets may be listed in any order, so all are tried: with firstGids 1 and 101, gid 100
    // picks the first and gid 150 the second.
    if (ts.firstGid <= gid && (!best || ts.firstGid > best->firstGid)) best = &ts;
  }
  return best;
}

std::string TmxMap::description() const {
  return "Map " + std::to_string(width) + " x " + std::to_string(height) + " tiles of " +
         std::to_string(tileWidth) + " x " + std::to_string(tileHeight) + " px, " +
         (orientation.empty() ? std::string("orthogonal") : orientation) + ", format version " +
         (version.empty() ? std::string("unknown") : version);
}

}  // namespace eng
