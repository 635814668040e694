/*
 * Converts between map cells, whose rows count downwards, and world space, where y grows upwards
 * and one cell is one unit. The top edge of row 0 lies at y = halfExtent, and the functions here
 * all flip y around that value.
 */
#include "engine/tiled/TmxGeometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

int clampToInt(double v, int lo, int hi) {
  // Limits are applied while the value is still a double, because converting an out-of-range
  // double to int is undefined.
  if (!(v >= lo)) return lo;  // also catches NaN
  if (v > hi) return hi;
  return static_cast<int>(v);
}

}  // namespace

TmxWorldBox TmxGeometry::cellBox(int col, int row, float halfExtent) {
  const float left = static_cast<float>(col);
  const float top = halfExtent - static_cast<float>(row);
  return {left, top - 1.0f, left + 1.0f, top};
}

TmxPoint TmxGeometry::objectPosition(const TmxRect& tileRect, float halfExtent) {
  return {tileRect.x, halfExtent - tileRect.y};
}

// Inverts cellBox: with halfExtent 10, row 3 spans y 6 to 7, and y = 6.5 gives floor(3.5) = 3.
// Results are not limited to the map.
void TmxGeometry::cellAt(float x, float y, float halfExtent, int& col, int& row) {
  col = static_cast<int>(std::floor(x));
  row = static_cast<int>(std::floor(halfExtent - y));
}

TmxCellRange TmxGeometry::cellsInView(int width, int height, const TmxWorldBox& view, float halfExtent) {
  const int w = std::max(0, width);
  const int h = std::max(0, height);
  TmxCellRange r;
  // Ranges are half-open: a view from x 2.3 to 5.1 gives 2 and 6, covering columns 2 to 5.
  r.colBegin = clampToInt(std::floor(static_cast<double>(view.left)), 0, w);
  r.colEnd = clampToInt(std::ceil(static_cast<double>(view.right)), 0, w);
  r.rowBegin = clampToInt(std::floor(static_cast<double>(halfExtent) - view.top), 0, h);
  r.rowEnd = clampToInt(std::ceil(static_cast<double>(halfExtent) - view.bottom), 0, h);
  if (r.colEnd < r.colBegin) r.colEnd = r.colBegin;
  if (r.rowEnd < r.rowBegin) r.rowEnd = r.rowBegin;
  return r;
}

TmxWorldBox TmxGeometry::tileImageBox(const TmxMap& map, const TmxTileset& tileset, int col, int row,
                                      float halfExtent) {
  const TmxWorldBox cell = cellBox(col, row, halfExtent);
  if (map.tileWidth <= 0 || map.tileHeight <= 0) return cell;
  const float mw = static_cast<float>(map.tileWidth);
  const float mh = static_cast<float>(map.tileHeight);
  const float left = cell.left + static_cast<float>(tileset.tileOffsetX) / mw;
  // Subtracted because a positive offset moves the image down. The image grows up and right from
  // the cell's lower left corner, so a 32x64 tile on a 32x32 grid also covers the cell above.
  const float bottom = cell.bottom - static_cast<float>(tileset.tileOffsetY) / mh;
  return {left, bottom, left + static_cast<float>(tileset.tileWidth) / mw,
          bottom + static_cast<float>(tileset.tileHeight) / mh};
}

}  // namespace eng
