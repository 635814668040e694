#include <gtest/gtest.h>

#include "engine/tiled/TmxGeometry.h"

using eng::TmxCellRange;
using eng::TmxGeometry;
using eng::TmxWorldBox;

namespace {

constexpr float kS = 5.5f;  // camera half-extent used throughout

TEST(TmxGeometry, CellsHangDownFromTheTopEdgeAtS) {
  EXPECT_EQ(TmxGeometry::cellBox(0, 0, kS), (TmxWorldBox{0, 4.5f, 1, 5.5f}));
  EXPECT_EQ(TmxGeometry::cellBox(7, 3, kS), (TmxWorldBox{7, 1.5f, 8, 2.5f}));
}

TEST(TmxGeometry, ObjectsLandOnTheCellTheyCoverInTheMap) {
  // An object at pixel (64, 32) in a map of 32-pixel tiles is at tile (2, 1): world (2, S - 1),
  // the top-left corner of cell (2, 1).
  const eng::TmxPoint p = TmxGeometry::objectPosition({2, 1, 1, 1}, kS);
  EXPECT_EQ(p, (eng::TmxPoint{2, kS - 1}));
  const TmxWorldBox cell = TmxGeometry::cellBox(2, 1, kS);
  EXPECT_FLOAT_EQ(p.x, cell.left);
  EXPECT_FLOAT_EQ(p.y, cell.top);

  int col = -1, row = -1;
  TmxGeometry::cellAt(2.5f, kS - 1.5f, kS, col, row);
  EXPECT_EQ(col, 2);
  EXPECT_EQ(row, 1);
  TmxGeometry::cellAt(-0.5f, kS + 0.5f, kS, col, row);  // outside the map keeps its sign
  EXPECT_EQ(col, -1);
  EXPECT_EQ(row, -1);
}

TEST(TmxGeometry, VisibleCellsCoverTheViewAndClampToTheLayer) {
  const struct {
    TmxWorldBox view;
    TmxCellRange want;
  } cases[] = {
      {{0, -5.5f, 19, 5.5f}, {0, 19, 0, 11}},            // the whole view at the start
      {{10.25f, -5.5f, 29.25f, 5.5f}, {10, 30, 0, 11}},  // part cells at both sides
      {{0, 1.0f, 5, 5.5f}, {0, 5, 0, 5}},                // bottom edge on a cell border leaves that cell out
      {{-4, -20, 3, 20}, {0, 3, 0, 26}},     // clamped at the top and left; row 25 reaches y = -20
      {{250, 0, 260, 5}, {200, 200, 0, 6}},  // right of the map: empty
  };
  for (const auto& c : cases) {
    const TmxCellRange r = TmxGeometry::cellsInView(200, 30, c.view, kS);
    EXPECT_EQ(r, c.want) << c.view.left << ".." << c.view.right;
  }
  EXPECT_TRUE(TmxGeometry::cellsInView(200, 30, {250, 0, 260, 5}, kS).empty());
}

TEST(TmxGeometry, LargerTilesGrowUpAndRightFromTheCell) {
  eng::TmxMap map;
  map.tileWidth = 32;
  map.tileHeight = 32;
  eng::TmxTileset big;
  big.tileWidth = 64;
  big.tileHeight = 96;
  EXPECT_EQ(TmxGeometry::tileImageBox(map, big, 2, 4, kS), (TmxWorldBox{2, 0.5f, 4, 3.5f}));

  eng::TmxTileset same;
  same.tileWidth = 32;
  same.tileHeight = 32;
  same.tileOffsetX = 16;
  same.tileOffsetY = 8;  // Tiled's offset points down
  EXPECT_EQ(TmxGeometry::tileImageBox(map, same, 2, 4, kS), (TmxWorldBox{2.5f, 0.25f, 3.5f, 1.25f}));
}

}  // namespace
