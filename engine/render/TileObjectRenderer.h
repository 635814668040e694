#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Colorable.h"
#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/render/TileSheet.h"

namespace eng {

struct TmxMap;
struct TmxObjectGroup;

// The tile objects of one object layer, each drawn as the tile it names: stretched to its
// rectangle, flipped as the flags of its id say, turned about its bottom-left corner. As for a
// TileLayerRenderer the entity's position is the map's top-left corner and rows go down, one cell
// being `cellSize` world units.
class TileObjectRenderer : public Component, public Drawable, public Colorable {
 public:
  struct Tile {
    uint32_t gid = 0;             // global tile id, flip flags in the top bits included
    float x = 0, y = 0;           // bottom-left corner, in cells from the top-left corner, y down
    float width = 1, height = 1;  // in cells
    float rotation = 0;           // degrees, clockwise, about (x, y)
  };

  // The layer's visible tile objects, its opacity and visibility, and the map's tiles.
  void setFromTmx(const TmxMap& map, const TmxObjectGroup& group);
  void setTiles(std::vector<Tile> tiles) { tiles_ = std::move(tiles); }
  const std::vector<Tile>& tiles() const { return tiles_; }
  void addTileSheet(TileSheet sheet);
  // A tile of an image-collection tileset, which is a picture of its own.
  void addTileImage(uint32_t gid, const std::string& path);

  Color color() const override { return color_; }
  void setColor(Color c) override { color_ = c; }

  float cellSize = 1;
  // Map pixels per cell: the scale of a tile sheet's draw offset.
  float mapPixelsPerCell = 32;

  void draw(const DrawContext& ctx) override;
  // Tiles drawn by the last draw (in view, with a picture).
  int lastDrawnTiles() const { return lastDrawn_; }

 private:
  struct Source {
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{};
    float offsetX = 0, offsetY = 0;  // map pixels
  };
  std::vector<Tile> tiles_;
  std::vector<TileSheet> sheets_;  // by firstGid, highest first
  std::unordered_map<uint32_t, SDL_Texture*> images_;
  Color color_{};
  int lastDrawn_ = 0;

  bool sourceFor(uint32_t gid, double ms, Source& out) const;
};

}  // namespace eng
