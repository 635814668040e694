#include "game/level/MapWarnings.h"

#include <cstdio>
#include <filesystem>

#include "engine/tiled/TmxMap.h"
#include "game/level/LayerNames.h"

namespace game {
namespace {

using Warnings = std::vector<std::string>;

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string objectCount(size_t n) { return std::to_string(n) + (n == 1 ? " object is" : " objects are"); }

// Object layers the builder does not read, and tile layers named like one the builder reads (their
// tiles are drawn, but nothing in them plays).
void layerNames(const MapLintInput& in, Warnings& out) {
  for (const eng::TmxObjectGroup& g : in.map.objectGroups) {
    if (LayerNames::isObjectLayer(g.name)) continue;
    out.push_back("object layer " + quoted(g.name) + " is not read by the builder (closest known name: " +
                  quoted(LayerNames::nearest(g.name).name) + "); " + objectCount(g.objects.size()) +
                  " left out");
  }
  for (const eng::TmxLayer& l : in.map.tileLayers) {
    const LayerNames::Nearest n = LayerNames::nearest(l.name);
    if (!LayerNames::looksLike(n)) continue;
    out.push_back("tile layer " + quoted(l.name) + " is named like the object layer " + quoted(n.name) +
                  ": the builder reads only object layers, so its tiles are drawn but nothing in it plays");
  }
}

bool isFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

// Tileset pictures that are not there: the map reads, but those tiles are invisible in play.
void tilesetImages(const MapLintInput& in, Warnings& out) {
  for (const eng::TmxTileset& ts : in.map.tilesets) {
    const std::string name = "tileset " + quoted(ts.name.empty() ? ts.source : ts.name);
    if (ts.image && !isFile(ts.image->path))
      out.push_back(name + ": image " + quoted(ts.image->source) + " is missing (its tiles are not drawn)");
    for (const eng::TmxTile& t : ts.tiles)
      if (t.image && !isFile(t.image->path))
        out.push_back(name + ", tile " + std::to_string(t.id) + ": image " + quoted(t.image->source) +
                      " is missing (the tile is not drawn)");
  }
}

// Objects wholly outside the map's area, one line per layer.
void objectsOutside(const MapLintInput& in, Warnings& out) {
  const float w = static_cast<float>(in.map.width), h = static_cast<float>(in.map.height);
  for (const eng::TmxObjectGroup& g : in.map.objectGroups) {
    int count = 0;
    const eng::TmxObject* first = nullptr;
    for (const eng::TmxObject& o : g.objects) {
      const eng::TmxRect& r = o.rect;
      // Tiled anchors a tile object at its bottom-left corner.
      const float top = o.isTileObject() ? r.y - r.height : r.y;
      if (r.x + r.width >= 0 && r.x <= w && top + r.height >= 0 && top <= h) continue;
      if (!first) first = &o;
      ++count;
    }
    if (!first) continue;
    out.push_back("layer " + quoted(g.name) + ": " + objectCount(static_cast<size_t>(count)) +
                  " outside the map (" + std::to_string(in.map.width) + " x " +
                  std::to_string(in.map.height) + " tiles), the first is object " +
                  std::to_string(first->id) + " at (" + number(first->rect.x) + ", " + number(first->rect.y) +
                  ")");
  }
}

void missingSprites(const MapLintInput& in, Warnings& out) {
  for (const std::string& name : in.missingSprites)
    out.push_back("no sprite named " + quoted(name) + " (what uses it is drawn without a picture)");
}

using Check = void (*)(const MapLintInput&, Warnings&);
constexpr Check kChecks[] = {layerNames, tilesetImages, objectsOutside, missingSprites};

}  // namespace

std::vector<std::string> mapWarnings(const MapLintInput& in) {
  Warnings out;
  for (Check check : kChecks) check(in, out);
  return out;
}

}  // namespace game
