#pragma once
#include "engine/tiled/TmxMap.h"

namespace eng {

// An axis-aligned box in world units (y upwards).
struct TmxWorldBox {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  bool operator==(const TmxWorldBox&) const = default;
};

// A half-open block of cells: columns [colBegin, colEnd), rows [rowBegin, rowEnd).
struct TmxCellRange {
  int colBegin = 0;
  int colEnd = 0;
  int rowBegin = 0;
  int rowEnd = 0;
  bool empty() const { return colBegin >= colEnd || rowBegin >= rowEnd; }
  bool operator==(const TmxCellRange&) const = default;
};

// The one world frame shared by whoever draws tile layers and whoever places objects, so that drawn
// ground and colliders coincide. One map tile is one world unit, world y grows upwards, and the
// map's top edge lies at world y = S, S being the camera's vertical half-extent:
//   - cell (col, row) covers world x in [col, col + 1] and world y in [S - row - 1, S - row];
//   - an object whose rect in tile units is (x, y, w, h) sits at world (x, S - y), the rectangle's
//     top-left corner (for a tile object, Tiled's bottom-left anchor).
// Orthogonal maps only.
class TmxGeometry {
 public:
  // World box covered by cell (col, row).
  static TmxWorldBox cellBox(int col, int row, float halfExtent);

  // World position of an object rect given in tile units.
  static TmxPoint objectPosition(const TmxRect& tileRect, float halfExtent);

  // The cell whose box contains world point (x, y); may lie outside the layer. Points on a shared
  // edge belong to the cell to the right and the cell below.
  static void cellAt(float x, float y, float halfExtent, int& col, int& row);

  // The cells of a width x height layer that overlap `view` (clamped to the layer), for drawing
  // only what the camera sees. Cells that only touch the view's edge are left out.
  static TmxCellRange cellsInView(int width, int height, const TmxWorldBox& view, float halfExtent);

  // Where a tile image of `tileset` drawn in cell (col, row) lands: Tiled anchors a tile's image at
  // the cell's bottom-left corner, sizes it by the tileset's tile size relative to the map's, and
  // shifts it by the tileset's tile offset (pixels, y down). Equal to cellBox for same-size tiles.
  static TmxWorldBox tileImageBox(const TmxMap& map, const TmxTileset& tileset, int col, int row,
                                  float halfExtent);
};

}  // namespace eng
