/*
 * Checks the tilesets of external.tmx: one read from its own file, one whose column and tile
 * counts must be derived, and one embedded in the map. The fixture loads the map and makes sure of
 * the three tilesets, so the tests can index them in that order. They follow file paths, per-tile
 * data and animation timing, source rectangles in the image, and the way from a gid to its
 * tileset.
 */
#include <gtest/gtest.h>

#include "engine/tiled/ConfinedPath.h"
#include "engine/tiled/TmxReader.h"
#include "tests/engine/tiled/TiledTestData.h"

using eng::TmxFrame;
using eng::TmxPixelRect;
using eng::TmxReader;

namespace {

class TmxTilesets : public testing::Test {
 protected:
  void SetUp() override {
    result_ = TmxReader::load(tiledtest::dataFile("external.tmx"));
    ASSERT_TRUE(result_.ok()) << result_.error;
    ASSERT_EQ(result_.map->tilesets.size(), 3u);
  }
  const eng::TmxMap& map() const { return *result_.map; }
  // Owns the map that map() and the pointers taken in the tests refer to.
  eng::TmxLoadResult result_;
};

TEST_F(TmxTilesets, ExternalTilesetIsReadFromItsFile) {
  const eng::TmxTileset& ts = map().tilesets[0];
  EXPECT_EQ(ts.firstGid, 1u);
  EXPECT_EQ(ts.source, "tilesets/terrain.tsx");
  EXPECT_EQ(ts.sourcePath, eng::ConfinedPath::canonical(tiledtest::dataFile("tilesets/terrain.tsx")));
  EXPECT_EQ(ts.name, "terrain");
  EXPECT_EQ(ts.tileWidth, 16);
  EXPECT_EQ(ts.tileHeight, 16);
  EXPECT_EQ(ts.spacing, 1);
  EXPECT_EQ(ts.margin, 2);
  EXPECT_EQ(ts.tileCount, 8);
  EXPECT_EQ(ts.columns, 4);
  EXPECT_EQ(ts.tileOffsetY, 4);
  EXPECT_EQ(ts.properties.get("style"), "grass");
  ASSERT_TRUE(ts.image.has_value());
  // The image path is relative to the tileset file, not to the map.
  EXPECT_EQ(ts.image->source, "../images/terrain.png");
  EXPECT_EQ(ts.image->path, eng::ConfinedPath::canonical(tiledtest::dataFile("images/terrain.png")));
  ASSERT_TRUE(ts.image->transparent.has_value());
  EXPECT_EQ(*ts.image->transparent, (eng::TmxColor{255, 0, 255, 255}));
}

TEST_F(TmxTilesets, TileAnimationFramesAndPerTileData) {
  const eng::TmxTileset& ts = map().tilesets[0];
  ASSERT_EQ(ts.tiles.size(), 2u);
  EXPECT_EQ(ts.tiles[0].id, 0u);  // sorted, though the file lists tile 5 first

  const eng::TmxTile* water = ts.tile(0);
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->type, "water");
  EXPECT_EQ(water->properties.get("liquid"), "true");
  ASSERT_EQ(water->animation.size(), 3u);
  EXPECT_EQ(water->animation[0], (TmxFrame{0, 100}));
  EXPECT_EQ(water->animation[1], (TmxFrame{1, 200}));
  EXPECT_EQ(water->animation[2], (TmxFrame{2, 100}));

  // Frame boundaries, and the loop after 400 ms.
  const struct {
    double ms;
    std::uint32_t tile;
  } cases[] = {{0, 0}, {99.9, 0}, {100, 1}, {299, 1}, {300, 2}, {399, 2}, {400, 0}, {1350, 1}, {-50, 2}};
  // The frames last 100, 200 and 100 ms, so tile 1 shows from 100 up to but not including 300.
  // Times wrap at 400: 1350 leaves 150, which is tile 1, and -50 counts back from the end to 350,
  // which is tile 2.
  for (const auto& c : cases) EXPECT_EQ(water->frameAt(c.ms), c.tile) << c.ms << " ms";

  const eng::TmxTile* ledge = ts.tile(5);
  ASSERT_NE(ledge, nullptr);
  EXPECT_EQ(ledge->frameAt(1000), 5u);  // not animated: shows itself
  ASSERT_TRUE(ledge->objectGroup.has_value());
  ASSERT_EQ(ledge->objectGroup->size(), 1u);
  EXPECT_EQ((*ledge->objectGroup)[0].rect, (eng::TmxRect{0, 0.5f, 1, 0.5f}));

  // Id 3 is valid in this set of 8; null only means that the file holds no extra data for it.
  EXPECT_EQ(ts.tile(3), nullptr);
}

TEST_F(TmxTilesets, ColumnsAndCountAreDerivedForOldFiles) {
  const eng::TmxTileset& legacy = map().tilesets[1];
  EXPECT_EQ(legacy.firstGid, 9u);
  // The added 1 makes up for the gap the last column does not have: (71 - 4 + 1) / 17 = 4. Two
  // rows of four give the count of 8.
  EXPECT_EQ(legacy.columns, 4);  // (71 - 2*2 + 1) / (16 + 1)
  EXPECT_EQ(legacy.tileCount, 8);
}

TEST_F(TmxTilesets, SourceRectHonoursMarginAndSpacing) {
  const eng::TmxTileset& ts = map().tilesets[0];
  EXPECT_EQ(ts.sourceRect(0), (TmxPixelRect{2, 2, 16, 16}));
  // Column 3 starts at 2 + 3 x (16 + 1) = 53. Id 5 is column 1 of row 1 with four columns, so both
  // its coordinates are 2 + 17 = 19.
  EXPECT_EQ(ts.sourceRect(3), (TmxPixelRect{53, 2, 16, 16}));
  EXPECT_EQ(ts.sourceRect(5), (TmxPixelRect{19, 19, 16, 16}));
}

TEST_F(TmxTilesets, GidsFindTheirTileset) {
  const eng::TmxMap& m = map();
  // Gid 0 is the empty cell and belongs to no tileset. The first set has 8 tiles from gid 1, so 8
  // is its last and 9 already opens the next.
  EXPECT_EQ(m.tilesetFor(0), nullptr);
  EXPECT_EQ(m.tilesetFor(1), &m.tilesets[0]);
  EXPECT_EQ(m.tilesetFor(8), &m.tilesets[0]);
  EXPECT_EQ(m.tilesetFor(9), &m.tilesets[1]);
  EXPECT_EQ(m.tilesetFor(18), &m.tilesets[2]);
  // The flag bit must be dropped before the lookup, or the id would lie far beyond every tileset.
  EXPECT_EQ(m.tilesetFor(18 | eng::TmxCell::FlipVertical), &m.tilesets[2]);
  EXPECT_TRUE(m.tilesets[0].contains(8));
  EXPECT_FALSE(m.tilesets[0].contains(9));

  const eng::TmxTileset& embedded = m.tilesets[2];
  EXPECT_TRUE(embedded.source.empty());
  EXPECT_EQ(embedded.image->path, eng::ConfinedPath::canonical(tiledtest::dataFile("images/big.png")));
  ASSERT_NE(embedded.tile(1), nullptr);
  EXPECT_EQ(embedded.tile(1)->frameAt(60), 1u);

  const eng::TmxLayer& ground = *m.tileLayer("ground");
  EXPECT_EQ(ground.cell(0, 0).gid, 1u);
  EXPECT_EQ(ground.cell(1, 0).gid, 9u);
  EXPECT_EQ(ground.cell(0, 1).gid, 18u);
}

}  // namespace
