#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/tiled/TmxColor.h"
#include "engine/tiled/TmxProperties.h"

namespace eng {

// An image referenced by a tileset, a tile or an image layer.
struct TmxImage {
  std::string source;                   // as written in the file
  std::filesystem::path path;           // resolved, checked to lie inside the reader's root folder
  std::optional<TmxColor> transparent;  // the `trans` colour keyed out of the image
  int width = 0;                        // pixels, as written (0 when not written)
  int height = 0;
};

// An image layer: one picture placed at a pixel offset.
struct TmxImageLayer {
  int id = 0;
  std::string name;      // unique within the map (see TmxMap)
  float offsetX = 0.0f;  // pixels; `offsetx` or the older `x`
  float offsetY = 0.0f;
  float opacity = 1.0f;
  bool visible = true;
  std::optional<TmxImage> image;
  TmxProperties properties;
};

}  // namespace eng
