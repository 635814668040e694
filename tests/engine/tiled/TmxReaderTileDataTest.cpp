/*
 * Checks that tile data gives the same cells in every supported encoding and that the flag bits
 * are split from the tile id. Two tests read encodings.tmx, which holds one 4 x 3 layer per
 * encoding, each named after it. The other two load a 2 x 2 map from text, without data and with
 * an empty compression attribute.
 */
#include <gtest/gtest.h>

#include "engine/tiled/TmxReader.h"
#include "tests/engine/tiled/TiledTestData.h"

using eng::TmxCell;
using eng::TmxReader;

namespace {

// The cells every layer of encodings.tmx holds, as raw ids with flags.
const std::uint32_t kExpectedRaw[] = {1,           2,           0, 3, 0x80000001u, 0x40000002u,
                                      0x20000003u, 0xE0000004u, 5, 0, 6,           0x10000007u};

TEST(TmxReaderTileData, AllFiveEncodingsReadTheSameCells) {
  const auto result = TmxReader::load(tiledtest::dataFile("encodings.tmx"));
  ASSERT_TRUE(result.ok()) << result.error;
  const eng::TmxMap& map = *result.map;
  ASSERT_EQ(map.tileLayers.size(), 5u);
  for (const char* name : {"csv", "base64", "zlib", "gzip", "xml"}) {
    SCOPED_TRACE(name);
    const eng::TmxLayer* layer = map.tileLayer(name);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->width, 4);
    ASSERT_EQ(layer->height, 3);
    ASSERT_EQ(layer->cells.size(), 12u);
    for (int i = 0; i < 12; ++i) {
      // raw() joins id and flags again, so this compares all 32 bits; the next line checks the id
      // alone. For 0xE0000004 the mask leaves 4.
      EXPECT_EQ(layer->cells[i].raw(), kExpectedRaw[i]) << "cell " << i;
      EXPECT_EQ(layer->cells[i].gid, kExpectedRaw[i] & 0x0FFFFFFFu) << "cell " << i;
    }
  }
}

TEST(TmxReaderTileData, FlipFlagsAreSplitFromTheGid) {
  const auto result = TmxReader::load(tiledtest::dataFile("encodings.tmx"));
  ASSERT_TRUE(result.ok()) << result.error;
  const eng::TmxLayer& layer = *result.map->tileLayer("zlib");

  // Arguments are column, then row. Cells lie row by row, so (0, 1) is index 4 in the table above
  // and (3, 2) is index 11.
  const TmxCell h = layer.cell(0, 1);
  EXPECT_EQ(h.gid, 1u);
  EXPECT_TRUE(h.flippedHorizontally());
  EXPECT_FALSE(h.flippedVertically());
  EXPECT_FALSE(h.flippedDiagonally());

  EXPECT_TRUE(layer.cell(1, 1).flippedVertically());
  EXPECT_TRUE(layer.cell(2, 1).flippedDiagonally());

  // 0xE0000004 has the top three bits set, one for each flip, over gid 4.
  const TmxCell all = layer.cell(3, 1);
  EXPECT_EQ(all.gid, 4u);
  EXPECT_EQ(all.flags, TmxCell::FlipHorizontal | TmxCell::FlipVertical | TmxCell::FlipDiagonal);

  const TmxCell hex = layer.cell(3, 2);
  EXPECT_EQ(hex.gid, 7u);
  EXPECT_EQ(hex.flags, TmxCell::RotateHex120);

  // The tileset lookup must see the plain id, never the flagged one.
  EXPECT_EQ(result.map->tilesetFor(all.raw()), &result.map->tilesets[0]);

  EXPECT_TRUE(layer.cell(2, 0).empty());
  EXPECT_TRUE(layer.cell(-1, 0).empty());  // outside the layer reads as empty
  EXPECT_TRUE(layer.cell(4, 0).empty());
  EXPECT_TRUE(layer.cell(0, 3).empty());
}

TEST(TmxReaderTileData, LayerWithoutDataIsEmptyAndTakesTheMapSize) {
  // No file is named in the text, so any base directory will do.
  const auto result = TmxReader::loadFromText(tiledtest::mapText("<layer name=\"blank\"/>"), ".");
  ASSERT_TRUE(result.ok()) << result.error;
  const eng::TmxLayer& layer = result.map->tileLayers.at(0);
  EXPECT_EQ(layer.width, 2);
  EXPECT_EQ(layer.height, 2);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 2; ++col) EXPECT_TRUE(layer.cell(col, row).empty()) << col << "," << row;
}

TEST(TmxReaderTileData, EmptyCompressionAttributeMeansUncompressed) {
  // Four zero cells, base64 of 16 zero bytes.
  const auto result = TmxReader::loadFromText(
      tiledtest::mapWithData("<data encoding=\"base64\" compression=\"\">AAAAAAAAAAAAAAAAAAAAAA==</data>"),
      ".");
  // An empty attribute must count as absent; taken as a method name it would end in the unknown
  // compression error.
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.map->tileLayers[0].cells.size(), 4u);
}

}  // namespace
