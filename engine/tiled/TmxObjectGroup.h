#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/tiled/TmxColor.h"
#include "engine/tiled/TmxLayer.h"
#include "engine/tiled/TmxProperties.h"

namespace eng {

struct TmxPoint {
  float x = 0.0f;
  float y = 0.0f;
  bool operator==(const TmxPoint&) const = default;
};

struct TmxRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  bool operator==(const TmxRect&) const = default;
};

enum class TmxShape { Rectangle, Ellipse, Point, Polygon, Polyline, Text };

// One object of an object layer. `rect` is in tile units with y growing downwards from the map's
// top-left corner: pixel x / map tilewidth, y / tileheight, width / tilewidth, height / tileheight.
// Tile objects (tile.gid != 0) are written by Tiled with (x, y) at the tile's bottom-left corner;
// the reader keeps that as it is and, where the file gives no size, takes the tile's size.
struct TmxObject {
  int id = 0;
  std::string name;
  std::string type;       // `type`, or `class` as some Tiled versions write it
  TmxRect pixelRect;      // as written in the file, in pixels
  TmxRect rect;           // in tile units (see above)
  float rotation = 0.0f;  // degrees, clockwise, about (x, y)
  TmxCell tile;           // the tile drawn for a tile object; empty for the other objects
  bool visible = true;
  TmxShape shape = TmxShape::Rectangle;
  std::vector<TmxPoint> points;  // polygon or polyline vertices, tile units, relative to (rect.x, rect.y)
  TmxProperties properties;

  bool isTileObject() const { return !tile.empty(); }
  // The property's text, or the empty text when the object has no property of that name.
  const std::string& property(const std::string& propertyName) const { return properties.get(propertyName); }
};

// An object layer; objects keep the order of the file.
struct TmxObjectGroup {
  int id = 0;
  std::string name;  // unique within the map (see TmxMap)
  std::optional<TmxColor> color;
  float opacity = 1.0f;
  bool visible = true;
  TmxProperties properties;
  std::vector<TmxObject> objects;

  std::size_t size() const { return objects.size(); }
  const TmxObject& operator[](std::size_t index) const { return objects[index]; }
};

}  // namespace eng
