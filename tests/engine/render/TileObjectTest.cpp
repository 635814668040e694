/*
 * Checks that objects carrying a tile id in a TMX object layer are drawn as their tiles, from a
 * sheet as well as from single pictures. The map text is parsed, its object group is handed to the
 * renderer before the entity awakens, and the shots are compared with positions worked out from
 * the map.
 */
#include "RenderFixture.h"
#include "engine/render/TileObjectRenderer.h"
#include "engine/tiled/TmxReader.h"

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};

// A 4 x 2 map: a tile sheet (gids 1-4) and an image-collection tileset whose one tile (gid 5) is a
// 64 x 32 picture; one object layer with tile objects of both, and objects that must not show.
constexpr const char* kMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="4" height="2" tilewidth="32" tileheight="32">
 <tileset firstgid="1" name="colours" tilewidth="32" tileheight="32" spacing="2" margin="1" tilecount="4" columns="2">
  <image source="tiles.png" width="68" height="68"/>
 </tileset>
 <tileset firstgid="5" name="pictures" tilewidth="64" tileheight="32" tilecount="1" columns="0">
  <tile id="0"><image source="atlas0.png" width="64" height="32"/></tile>
 </tileset>
 <objectgroup id="1" name="decorations">
  <object id="1" gid="1" x="0" y="32"/>
  <object id="2" gid="5" x="64" y="32"/>
  <object id="3" gid="2" x="0" y="64" visible="0"/>
  <object id="4" x="32" y="32" width="32" height="32"/>
  <object id="5" gid="99" x="32" y="64"/>
 </objectgroup>
</map>
)";

class TileObjectTest : public RenderFixture {};

// The layer's top-left corner at world (0, 1): cell (c, r) covers canvas x 387 + 32c, y 192 + 32r.
TEST_F(TileObjectTest, TileObjectsShowAsTheirTilesAtTheTilesOwnSizeAndNothingElseShows) {
  const eng::TmxLoadResult r = eng::TmxReader::loadFromText(kMap, HOPLANDS_TEST_DATA "/render");
  ASSERT_TRUE(r.ok()) << r.error;
  eng::Entity* e = scene().createEntity("decorations");
  e->setLocalPosition({0, 1, 0});
  auto* objects = e->addComponent<eng::TileObjectRenderer>();
  objects->setFromTmx(*r.map, r.map->objectGroups[0]);
  scene().awaken(e);
  // Object 5 is kept although its id 99 has no tileset; it is passed over only when drawing, which
  // is why the drawn count below is 2 and not 3.
  ASSERT_EQ(objects->tiles().size(), 3u) << "the hidden object and the plain rectangle are no tiles";

  Picture p = shot();
  // A tile object's position is its bottom-left corner, so y = 32 puts object 1 in the top row, on
  // canvas x 387 to 418 and y 192 to 223.
  EXPECT_TRUE(near(p.at(388, 193), kWhite)) << "sheet tile, top-left pixel";
  EXPECT_TRUE(near(p.at(418, 223), kWhite)) << "sheet tile, bottom-right pixel";
  EXPECT_TRUE(near(p.at(425, 208), kBackground)) << "the plain rectangle draws nothing";
  // Object 2 starts at 387 + 64 = 451. It gives no size in the map, so its width of 64 comes from
  // the tile.
  EXPECT_TRUE(near(p.at(451 + 10, 192 + 10), kRed)) << "the picture tile, at its own 64 x 32 size";
  EXPECT_TRUE(near(p.at(451 + 30, 192 + 10), kGreen));
  // Object 3 would cover x 387 to 418 and y 224 to 255 if it were shown.
  EXPECT_TRUE(near(p.at(395, 240), kBackground)) << "the hidden object";
  EXPECT_TRUE(near(p.at(427, 240), kBackground)) << "an id of no tileset";
  EXPECT_EQ(objects->lastDrawnTiles(), 2);

  objects->setColor({1, 1, 1, 0.5f});
  EXPECT_TRUE(near(shot().at(400, 200), {153, 153, 153, 255}, 4)) << "layer opacity";
  camera->entity().setPosition({-60, 0, -10});
  // The count changes only when a frame is drawn, so the shot is needed even though its picture is
  // not used.
  shot();
  EXPECT_EQ(objects->lastDrawnTiles(), 0) << "out of view";
}

}  // namespace
