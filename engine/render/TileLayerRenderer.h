#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Colorable.h"
#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/render/TileSheet.h"

namespace eng {

struct TmxLayer;
struct TmxMap;

// The tile sheets of a map, highest firstGid first; one list serves every layer of the map.
struct TileSheetList {
  std::vector<TileSheet> sheets;
  int largestTilePixels = 0;  // the widest or tallest tile of any sheet
};

// A grid of tiles drawn from tile sheets: the entity's position is the grid's top-left corner,
// rows go down, one cell is `cellSize` world units. Only the cells in view are drawn. Tile ids are
// global ids as in a Tiled layer, flip flags in the top bits included; 0 is an empty cell.
class TileLayerRenderer : public Component, public Drawable, public Colorable {
 public:
  void setGrid(int w, int h, std::vector<uint32_t> gids);
  // The cells, opacity and visibility of a map layer, with the map's tile sheets: `sheets` when
  // given (made once per map by sheetsOf, so that many layers do not each copy many tilesets),
  // else made from the map.
  void setFromTmx(const TmxMap& map, const TmxLayer& layer,
                  std::shared_ptr<const TileSheetList> sheets = nullptr);
  static std::shared_ptr<const TileSheetList> sheetsOf(const TmxMap& map);
  void addTileSheet(TileSheet sheet);

  int width() const { return w_; }
  int height() const { return h_; }
  uint32_t gidAt(int col, int row) const;

  Color color() const override { return color_; }
  void setColor(Color c) override { color_ = c; }

  float cellSize = 1;
  // Tile pixels per cell: a tile larger than this covers more than one cell (from its bottom-left).
  float tilePixelsPerCell = 32;

  void draw(const DrawContext& ctx) override;
  // Cells drawn by the last draw (visible, non-empty).
  int lastDrawnCells() const { return lastDrawn_; }

 private:
  int w_ = 0, h_ = 0;
  std::vector<uint32_t> gids_;
  std::shared_ptr<const TileSheetList> sheets_;
  Color color_{};
  int lastDrawn_ = 0;
  int maxTileCells_ = 1;  // largest tile, in cells: how far outside the view a tile can reach in
  std::vector<float> xEdges_, yEdges_;

  const TileSheet* sheetFor(uint32_t gid) const;
  // Loads the sheet's picture; false when a renderer exists and the sheet has no picture.
  static bool loadPicture(TileSheet& sheet);
  // maxTileCells_ from the largest tile of the sheets.
  void updateReach();
};

}  // namespace eng
