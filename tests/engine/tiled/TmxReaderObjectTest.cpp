/*
 * Checks how the reader turns objects, properties, map attributes and repeated layer names into
 * its model. A fixture loads objects.tmx and fetches the group "things", whose objects the tests
 * then pick by index; pixel values are compared with their tile-unit counterparts, at 32 pixels a
 * tile. A separate test loads names.tmx and follows the renaming of layers across object, tile and
 * image layers.
 */
#include <gtest/gtest.h>

#include "engine/tiled/ConfinedPath.h"
#include "engine/tiled/TmxGeometry.h"
#include "engine/tiled/TmxReader.h"
#include "tests/engine/tiled/TiledTestData.h"

using eng::TmxLayerKind;
using eng::TmxPoint;
using eng::TmxReader;
using eng::TmxRect;
using eng::TmxShape;

namespace {

// GoogleTest builds a new fixture for each test, so the file is read anew each time. A failed
// ASSERT in SetUp skips the test body, which lets the tests use the map, the group and indexes 0
// to 7 without checking again.
class TmxReaderObjects : public testing::Test {
 protected:
  void SetUp() override {
    result_ = TmxReader::load(tiledtest::dataFile("objects.tmx"));
    ASSERT_TRUE(result_.ok()) << result_.error;
    group_ = result_.map->objectGroup("things");
    ASSERT_NE(group_, nullptr);
    ASSERT_EQ(group_->size(), 8u);
  }
  const eng::TmxObject& object(std::size_t i) const { return (*group_)[i]; }

  eng::TmxLoadResult result_;
  // Points into the map held by result_, so it must not outlive or survive a change of that map.
  const eng::TmxObjectGroup* group_ = nullptr;
};

TEST_F(TmxReaderObjects, RectanglesArePixelsOverTileSize) {
  const eng::TmxObject& box = object(0);
  EXPECT_EQ(box.id, 1);
  EXPECT_EQ(box.name, "box");
  EXPECT_EQ(box.type, "ground");
  EXPECT_EQ(box.shape, TmxShape::Rectangle);
  // 64, 32, 96 and 64 pixels over 32 give 2, 1, 3 and 2. The fractions used here are exact in
  // binary, which is why plain equality works on floats.
  EXPECT_EQ(box.pixelRect, (TmxRect{64, 32, 96, 64}));
  EXPECT_EQ(box.rect, (TmxRect{2, 1, 3, 2}));
  EXPECT_FALSE(box.isTileObject());

  // Off-grid pixel positions give fractional tile units.
  const eng::TmxObject& ellipse = object(5);
  EXPECT_EQ(ellipse.shape, TmxShape::Ellipse);
  EXPECT_EQ(ellipse.rect, (TmxRect{1.25f, 0.5f, 0.25f, 0.75f}));
  EXPECT_FALSE(ellipse.visible);
}

TEST_F(TmxReaderObjects, PointObjectHasNoSize) {
  const eng::TmxObject& start = object(1);
  EXPECT_EQ(start.shape, TmxShape::Point);
  EXPECT_EQ(start.rect, (TmxRect{3, 5, 0, 0}));
  // Map top edge at world y = S: tile row 5 lies 5 units below it.
  EXPECT_EQ(eng::TmxGeometry::objectPosition(start.rect, 5.5f), (TmxPoint{3.0f, 0.5f}));
}

TEST_F(TmxReaderObjects, TileObjectsKeepTiledsBottomLeftAnchorAndTheirFlags) {
  const eng::TmxObject& plain = object(2);
  EXPECT_TRUE(plain.isTileObject());
  EXPECT_EQ(plain.tile.gid, 2u);
  EXPECT_EQ(plain.tile.flags, 0u);
  // y is the lower edge of a tile object, so this one, at y 3 with height 1, reaches from 2 to 3
  // below the map's top.
  EXPECT_EQ(plain.rect, (TmxRect{4, 3, 1, 1}));

  const eng::TmxObject& flipped = object(3);
  // The same gid as the plain object: the flip is kept in the flags and does not change the id.
  EXPECT_EQ(flipped.tile.gid, 2u);
  EXPECT_TRUE(flipped.tile.flippedHorizontally());
  EXPECT_EQ(flipped.rect, (TmxRect{5, 3, 1, 1}));
  EXPECT_FLOAT_EQ(flipped.rotation, 90.0f);

  // No width or height written: the object takes its tile's image size (64 x 48 pixels).
  const eng::TmxObject& sized = object(4);
  EXPECT_EQ(sized.tile.gid, 5u);
  EXPECT_EQ(sized.pixelRect, (TmxRect{0, 256, 64, 48}));
  // 256 / 32 = 8, 64 / 32 = 2 and 48 / 32 = 1.5.
  EXPECT_EQ(sized.rect, (TmxRect{0, 8, 2, 1.5f}));
}

// Points are relative to the object's own position, with y downwards, so the -2 lies two tiles
// above it.
TEST_F(TmxReaderObjects, PolygonAndPolylinePointsAreInTileUnits) {
  const eng::TmxObject& slope = object(6);
  EXPECT_EQ(slope.shape, TmxShape::Polygon);
  EXPECT_EQ(slope.type, "slope");  // written as `class` by newer Tiled
  ASSERT_EQ(slope.points.size(), 3u);
  EXPECT_EQ(slope.points[0], (TmxPoint{0, 0}));
  EXPECT_EQ(slope.points[1], (TmxPoint{1, 0}));
  EXPECT_EQ(slope.points[2], (TmxPoint{1, -2}));

  const eng::TmxObject& line = object(7);
  EXPECT_EQ(line.shape, TmxShape::Polyline);
  ASSERT_EQ(line.points.size(), 2u);
  EXPECT_EQ(line.points[1], (TmxPoint{2, 0.5f}));
}

TEST_F(TmxReaderObjects, PropertiesReadAsText) {
  const eng::TmxMap& map = *result_.map;
  EXPECT_EQ(map.properties.get("title"), "Objects");
  EXPECT_EQ(map.properties.get("gravity"), "9.5");
  // The type is kept beside the value, which stays text: gravity reads as "9.5", not as a number.
  EXPECT_EQ(map.properties.entries()[1].type, "float");
  EXPECT_EQ(map.properties.get("notes"), "first line\nsecond line");
  EXPECT_EQ(group_->properties.get("kind"), "markers");

  const eng::TmxObject& box = object(0);
  EXPECT_EQ(box.property("1"), "coin");
  EXPECT_EQ(box.property("2"), "12");
  EXPECT_EQ(box.properties.size(), 2u);  // the repeat with the same value is no conflict
  EXPECT_EQ(box.property("3"), "");      // absent reads as the empty text
  EXPECT_EQ(object(1).property("1"), "");
}

TEST_F(TmxReaderObjects, MapAndGroupAttributes) {
  const eng::TmxMap& map = *result_.map;
  EXPECT_EQ(map.width, 10);
  EXPECT_EQ(map.height, 8);
  EXPECT_EQ(map.tileWidth, 32);
  EXPECT_EQ(map.orientation, "orthogonal");
  ASSERT_TRUE(map.backgroundColor.has_value());
  EXPECT_EQ(*map.backgroundColor, (eng::TmxColor{0x5c, 0x94, 0xfc, 255}));
  ASSERT_TRUE(group_->color.has_value());
  // Alpha comes last in TmxColor, while Tiled writes it first, as #AARRGGBB.
  EXPECT_EQ(*group_->color, (eng::TmxColor{0xff, 0, 0, 0xa0}));
  EXPECT_FLOAT_EQ(group_->opacity, 0.5f);
  EXPECT_EQ(map.description(), "Map 10 x 8 tiles of 32 x 32 px, orthogonal, format version 1.10");
}

TEST(TmxReaderNames, RepeatedLayerNamesGetANumberAndOrderIsKept) {
  const auto result = TmxReader::load(tiledtest::dataFile("names.tmx"));
  ASSERT_TRUE(result.ok()) << result.error;
  const eng::TmxMap& map = *result.map;

  // File order: coins, coins, coins (tile layer), coins2, coins (image layer), ground. The group
  // "nested" and what it holds are not read.
  ASSERT_EQ(map.layerOrder.size(), 6u);
  // All kinds of layer draw on one pool of names. The first three become coins, coins2 and coins3;
  // the literal coins2 finds its name taken and gets a 2 appended, coins22; the image layer then
  // finds 2 and 3 taken and becomes coins4.
  const TmxLayerKind kinds[] = {TmxLayerKind::Object, TmxLayerKind::Object, TmxLayerKind::Tile,
                                TmxLayerKind::Object, TmxLayerKind::Image,  TmxLayerKind::Tile};
  const char* names[] = {"coins", "coins2", "coins3", "coins22", "coins4", "ground"};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(map.layerOrder[i].kind, kinds[i]) << i;
    EXPECT_EQ(map.layerName(map.layerOrder[i]), names[i]) << i;
  }

  ASSERT_NE(map.objectGroup("coins"), nullptr);
  EXPECT_EQ(map.objectGroup("coins")->objects[0].property("which"), "first");
  ASSERT_NE(map.objectGroup("coins2"), nullptr);
  EXPECT_EQ(map.objectGroup("coins2")->objects[0].property("which"), "second");
  // A layer literally named "coins2" comes after the renamed one and moves on in turn.
  ASSERT_NE(map.objectGroup("coins22"), nullptr);
  EXPECT_EQ(map.objectGroup("coins22")->objects[0].property("which"), "literal coins2");

  // Lookups by kind: a name held by a layer of another kind finds nothing.
  EXPECT_EQ(map.objectGroup("coins3"), nullptr);
  EXPECT_NE(map.tileLayer("coins3"), nullptr);
  EXPECT_EQ(map.tileLayer("coins"), nullptr);
  EXPECT_EQ(map.objectGroup("hidden"), nullptr);
  EXPECT_EQ(map.objectGroup("Coins"), nullptr);  // letter case counts

  const eng::TmxImageLayer* sky = map.imageLayer("coins4");
  ASSERT_NE(sky, nullptr);
  ASSERT_TRUE(sky->image.has_value());
  EXPECT_EQ(sky->image->source, "images/sky.png");
  // source keeps the text of the file, while path is resolved against the map's directory. Both
  // sides must be canonical for the comparison to hold.
  EXPECT_EQ(sky->image->path, eng::ConfinedPath::canonical(tiledtest::dataDir() / "images/sky.png"));
  EXPECT_FLOAT_EQ(sky->offsetX, 8.0f);

  const eng::TmxLayer* ground = map.tileLayer("ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_FLOAT_EQ(ground->opacity, 0.75f);
  EXPECT_FALSE(ground->visible);
  EXPECT_EQ(ground->properties.get("depth"), "3");
  EXPECT_EQ(ground->cell(1, 0).gid, 1u);
}

}  // namespace
