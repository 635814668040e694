/*
 * Builds maps in memory with extreme sizes, layer counts or names and checks that the reader
 * answers with bounded numbers or a clear message. Small helpers write the pieces, a filled
 * compressed layer or an embedded tileset, and mapText wraps them into a document. The tests then
 * look at derived tileset counts, tile rectangles, layers without data, the cap on cells over all
 * layers and the numbering of repeated names.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/tiled/TmxReader.h"
#include "tests/engine/tiled/TiledTestData.h"

// Maps written to hurt the reader: sizes near the int limit, huge empty layers, many layers of one
// name. Each must load or fail with a message, quickly and within a sane amount of memory.

using eng::TmxReader;
using tiledtest::mapText;

namespace {

// Each step packs three bytes into 24 bits and writes them as four 6-bit digits. Bytes missing at
// the end count as zero and their digits become '='. The single byte 1 gives v = 0x010000, digits
// 0 and 16, so "AQ==".
std::string base64(const std::vector<unsigned char>& bytes) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const unsigned v = (bytes[i] << 16) | ((i + 1 < bytes.size() ? bytes[i + 1] : 0) << 8) |
                       (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    out += digits[(v >> 18) & 63];
    out += digits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? digits[v & 63] : '=';
  }
  return out;
}

// A width x height layer of tile 1 everywhere, as zlib-compressed base64 (a few KB for millions of
// cells).
std::string filledLayer(const std::string& name, int width, int height) {
  // Four bytes per cell. The casts make the product a size_t instead of an int.
  std::vector<unsigned char> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  // Ids are stored with the low byte first, so setting each fourth byte makes every cell gid 1.
  for (size_t i = 0; i < raw.size(); i += 4) raw[i] = 1;
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(size);
  // size goes in as the room available and comes out as the packed length, so the resize must
  // follow or unused bytes would end up in the base64. EXPECT is used because ASSERT cannot stand
  // in a function that returns a value.
  EXPECT_EQ(compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9), Z_OK);
  packed.resize(size);
  return "<layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\"><data encoding=\"base64\" compression=\"zlib\">" + base64(packed) +
         "</data></layer>";
}

// Both arguments are raw attribute text. Unless they give columns and tilecount, the reader has to
// derive them.
std::string tileset(const std::string& attributes, const std::string& image) {
  return "<tileset firstgid=\"1\" name=\"t\" " + attributes + "><image source=\"images/terrain.png\" " +
         image + "/></tileset>";
}

TEST(TmxReaderHostile, TilesetSizesNearTheIntLimitDeriveSaneCounts) {
  struct Case {
    const char* label;
    std::string attributes, image;
  };
  const std::string big = std::to_string(INT_MAX);
  const Case cases[] = {
      {"tile plus spacing wraps", "tilewidth=\"" + big + "\" tileheight=\"16\" spacing=\"" + big + "\"",
       "width=\"64\" height=\"64\""},
      {"twice the margin wraps", "tilewidth=\"16\" tileheight=\"16\" margin=\"" + big + "\"",
       "width=\"64\" height=\"64\""},
      {"columns times rows wraps", "tilewidth=\"1\" tileheight=\"1\"",
       "width=\"" + big + "\" height=\"" + big + "\""},
  };
  // Only bounds are checked, not exact counts. The limit 0x10000000 is 2^28.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto r = TmxReader::loadFromText(mapText(tileset(c.attributes, c.image)), tiledtest::dataDir());
    ASSERT_TRUE(r.ok()) << r.error;
    const eng::TmxTileset& ts = r.map->tilesets.at(0);
    EXPECT_GE(ts.columns, 0);
    EXPECT_GE(ts.tileCount, 0);
    // Never more tiles than 28-bit tile ids can name.
    EXPECT_LE(ts.tileCount, 0x10000000);
  }
}

// A tile is 1073741823 pixels wide, so column 3 would start at 3221225469, beyond INT_MAX. With
// four columns, ids 1 and 3 share row 0, and ids 4 and 12 start rows 1 and 3. Equal positions are
// accepted, so a clamped result passes while a negative one does not.
TEST(TmxReaderHostile, HugeTilesPlaceLaterTilesFurtherOnInsteadOfWrapping) {
  const std::string big = std::to_string(INT_MAX / 2);
  const auto r = TmxReader::loadFromText(
      mapText(tileset("tilewidth=\"" + big + "\" tileheight=\"" + big + "\" columns=\"4\" tilecount=\"16\"",
                      "width=\"64\" height=\"64\"")),
      tiledtest::dataDir());
  ASSERT_TRUE(r.ok()) << r.error;
  const eng::TmxTileset& ts = r.map->tilesets.at(0);
  EXPECT_LE(ts.sourceRect(1).x, ts.sourceRect(3).x);
  EXPECT_LE(ts.sourceRect(4).y, ts.sourceRect(12).y);
  EXPECT_GE(ts.sourceRect(3).x, 0);
  EXPECT_GE(ts.sourceRect(12).y, 0);
}

TEST(TmxReaderHostile, LayersWithoutDataCostNothingHoweverLargeTheyClaimToBe) {
  // 2 KB of text asking for 64 layers of 4096 x 4096 tiles.
  std::string layers;
  for (int i = 0; i < 64; ++i) layers += "<layer name=\"sky\" width=\"4096\" height=\"4096\"/>";
  const auto r = TmxReader::loadFromText(mapText(layers), tiledtest::dataDir());
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.map->tileLayers.size(), 64u);
  for (const eng::TmxLayer& layer : r.map->tileLayers) {
    EXPECT_EQ(layer.width, 4096);
    // Stored cells would number 64 x 4096 x 4096, over a billion. The layer keeps its claimed size
    // with no cells behind it, so cell() has to answer for positions that have no entry.
    EXPECT_TRUE(layer.cells.empty());
    EXPECT_TRUE(layer.cell(4095, 4095).empty());
    EXPECT_TRUE(layer.cell(0, 0).empty());
  }
}

// One layer of 4096 x 2048 has 8388608 cells. Two of them, 16777216 cells, still load; a single
// further row of 4096 goes over, and the message names the layer that did it.
TEST(TmxReaderHostile, TheCellsOfAllLayersTogetherAreCapped) {
  // Each layer alone is within the per-layer cap; together they are not.
  const std::string one = filledLayer("a", 4096, 2048);
  const auto within =
      TmxReader::loadFromText(mapText(one + filledLayer("b", 4096, 2048)), tiledtest::dataDir());
  ASSERT_TRUE(within.ok()) << within.error;
  EXPECT_EQ(within.map->tileLayers[1].cell(4095, 2047).gid, 1u);

  const auto over = TmxReader::loadFromText(
      mapText(one + filledLayer("b", 4096, 2048) + filledLayer("c", 4096, 1)), tiledtest::dataDir());
  EXPECT_FALSE(over.ok());
  EXPECT_NE(over.error.find("Map is too large"), std::string::npos) << over.error;
  EXPECT_NE(over.error.find("\"c\""), std::string::npos) << over.error;
}

// A taken name gets the first number from 2 up that no earlier layer holds. In the third row the
// second "a" becomes "a2", so the literal "a2" becomes "a22" and the last "a" gets "a3". Names
// that come later are not looked at, and the empty name is numbered like any other.
TEST(TmxReaderHostile, RenamingKeepsItsOrderWhateverNamesAreTaken) {
  struct Case {
    std::vector<std::string> written, read;
  };
  const Case cases[] = {
      {{"a", "a", "a"}, {"a", "a2", "a3"}},
      {{"a", "a2", "a", "a"}, {"a", "a2", "a3", "a4"}},
      {{"a", "a", "a2", "a"}, {"a", "a2", "a22", "a3"}},
      {{"a", "a3", "a", "a", "a"}, {"a", "a3", "a2", "a4", "a5"}},
      {{"", "", "2"}, {"", "2", "22"}},
  };
  for (const Case& c : cases) {
    std::string layers;
    for (const std::string& n : c.written) layers += "<objectgroup name=\"" + n + "\"/>";
    const auto r = TmxReader::loadFromText(mapText(layers), tiledtest::dataDir());
    ASSERT_TRUE(r.ok()) << r.error;
    std::vector<std::string> read;
    for (const auto& g : r.map->objectGroups) read.push_back(g.name);
    EXPECT_EQ(read, c.read) << layers;
  }
}

// Searching again from 2 for every layer would take about five billion name checks, so this test
// also guards the running time.
TEST(TmxReaderHostile, AHundredThousandLayersOfOneNameAllGetTheirOwnName) {
  std::string layers;
  for (int i = 0; i < 100000; ++i) layers += "<objectgroup name=\"coins\"/>";
  const auto r = TmxReader::loadFromText(mapText(layers), tiledtest::dataDir());
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.map->objectGroups.size(), 100000u);
  EXPECT_EQ(r.map->objectGroups[0].name, "coins");
  EXPECT_EQ(r.map->objectGroups[1].name, "coins2");
  EXPECT_EQ(r.map->objectGroups[99999].name, "coins100000");
  EXPECT_EQ(r.map->objectGroup("coins"), &r.map->objectGroups[0]);
}

}  // namespace
