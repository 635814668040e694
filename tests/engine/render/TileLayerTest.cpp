/*
 * Checks how tile layers turn cell ids into pixels: which sheet an id belongs to, where its tile
 * lies in the picture, how flip bits turn it and which animation frame is due. Grids come either
 * from a parsed TMX map or from a hand-made sheet given to the layer before drawing. The count of
 * drawn cells belongs to the latest shot, so tests take a new shot before reading it, even when
 * they ignore the picture. The last test needs no scene and asks the sheet for frames directly.
 */
#include "RenderFixture.h"
#include "engine/core/Time.h"
#include "engine/render/TileLayerRenderer.h"
#include "engine/tiled/TmxReader.h"

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255}, kOrange{255, 128, 0, 255}, kPurple{128, 0, 255, 255},
    kGrey{128, 128, 128, 255};

class TileLayerTest : public RenderFixture {
 protected:
  eng::TileLayerRenderer* layer(eng::Vec3 topLeft) {
    eng::Entity* e = scene().createEntity("tiles");
    e->setLocalPosition(topLeft);
    auto* t = e->addComponent<eng::TileLayerRenderer>();
    scene().awaken(e);
    return t;
  }
  // The test tile sheet by hand: 2 x 2 tiles of 32 pixels, margin 1, spacing 2.
  eng::TileSheet sheet() {
    eng::TileSheet s;
    // Ids 1 to 4 belong to this sheet. The picture is 1 + 32 + 2 + 32 + 1 = 68 pixels wide, so the
    // fourth tile starts at pixel (35, 35).
    s.firstGid = 1;
    s.imagePath = HOPLANDS_TEST_DATA "/render/tiles.png";
    s.tileW = s.tileH = 32;
    s.columns = 2;
    s.margin = 1;
    s.spacing = 2;
    s.count = 4;
    return s;
  }
};

// Cell (c, r) of a layer whose top-left corner is at world (-2, 1) covers canvas x 323 + 32c and
// y 192 + 32r, 32 pixels each way.
TEST_F(TileLayerTest, TmxLayerDrawsItsCellsWithMarginSpacingFlipsAndAnimation) {
  eng::TmxLoadResult r = eng::TmxReader::load(HOPLANDS_TEST_DATA "/render/layer.tmx");
  ASSERT_TRUE(r.ok()) << r.error;
  auto* t = layer({-2, 1, 0});
  t->setFromTmx(*r.map, r.map->tileLayers[0]);
  Picture p = shot();
  EXPECT_TRUE(near(p.at(324, 193), kWhite)) << "cell 0,0 top-left pixel: no gutter shows";
  EXPECT_TRUE(near(p.at(354, 223), kWhite)) << "cell 0,0 bottom-right pixel";
  EXPECT_TRUE(near(p.at(370, 208), kOrange)) << "animated cell, first frame";
  EXPECT_TRUE(near(p.at(400, 208), kBackground)) << "empty cell";
  // Cell 0,1 covers x 323 to 354 and y 224 to 255. Its tile is yellow at the top left, blue at the
  // top right and grey below, so one sample in each part shows which way round it is drawn.
  EXPECT_TRUE(near(p.at(330, 230), kYellow));
  EXPECT_TRUE(near(p.at(346, 230), kBlue));
  EXPECT_TRUE(near(p.at(338, 250), kGrey));
  EXPECT_TRUE(near(p.at(370, 240), kPurple));
  EXPECT_TRUE(near(p.at(394, 230), kBlue)) << "horizontally flipped cell";
  EXPECT_TRUE(near(p.at(410, 230), kYellow)) << "horizontally flipped cell";
  EXPECT_TRUE(near(p.at(370, 190), kBackground)) << "nothing above the layer";
  // Six cells were looked at and one of them is empty, which is not counted.
  EXPECT_EQ(t->lastDrawnCells(), 5);
  engine.frame(0.075);
  engine.frame(0.075);  // 150 ms: the second frame of the animation
  EXPECT_TRUE(near(shot().at(370, 208), kPurple));
}

// Tilesets listed in any order, thousands of them: each cell still draws from the sheet its id
// falls in, and an id in a sheet without a picture draws nothing.
TEST_F(TileLayerTest, ManyTilesetsInAnyOrderEachCellDrawsFromItsOwnSheet) {
  const std::string colours =
      "tilewidth=\"32\" tileheight=\"32\" spacing=\"2\" margin=\"1\" tilecount=\"4\" columns=\"2\">"
      "<image source=\"tiles.png\" width=\"68\" height=\"68\"/></tileset>";
  std::string text =
      "<map version=\"1.10\" orientation=\"orthogonal\" width=\"3\" height=\"1\" tilewidth=\"32\" "
      "tileheight=\"32\"><tileset firstgid=\"5000\" name=\"late\" " +
      colours;
  // These 3000 tilesets hold one id each, 100 to 3099, and have no image.
  for (int gid = 100; gid < 3100; ++gid)
    text += "<tileset firstgid=\"" + std::to_string(gid) +
            "\" name=\"blank\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"1\" columns=\"1\"/>";
  // The tileset with the lowest first id comes last in the text. A search that trusted the list
  // order could settle on it for 5003 as well, since 1 is also below that id.
  text += "<tileset firstgid=\"1\" name=\"early\" " + colours +
          "<layer name=\"l\" width=\"3\" height=\"1\"><data encoding=\"csv\">1,5003,150</data></layer></map>";
  eng::TmxLoadResult r = eng::TmxReader::loadFromText(text, HOPLANDS_TEST_DATA "/render");
  ASSERT_TRUE(r.ok()) << r.error;
  auto* t = layer({-2, 1, 0});
  t->setFromTmx(*r.map, r.map->tileLayers[0]);
  Picture p = shot();
  EXPECT_TRUE(near(p.at(338, 207), kWhite)) << "id 1: the first tile of the sheet listed last";
  EXPECT_TRUE(near(p.at(362, 199), kYellow)) << "id 5003: the fourth tile of the sheet listed first";
  EXPECT_TRUE(near(p.at(378, 199), kBlue));
  EXPECT_TRUE(near(p.at(402, 207), kBackground)) << "id 150: a sheet without a picture";
  EXPECT_EQ(t->lastDrawnCells(), 2);
}

TEST_F(TileLayerTest, EveryFlipAndTurnOfATile) {
  using Q = SDL_Color;
  // The top three bits of an id are the TMX flags: horizontal, vertical and diagonal flip. The
  // diagonal one swaps the top-right and bottom-left corners and is applied first. For DH, yellow
  // grey over blue grey is then mirrored to grey yellow over grey blue; the other order would give
  // the DV row.
  struct Case {
    const char* what;
    uint32_t flags;
    Q topLeft, topRight, bottomLeft, bottomRight;
  } cases[] = {
      {"none", 0, kYellow, kBlue, kGrey, kGrey},         {"H", 0x80000000u, kBlue, kYellow, kGrey, kGrey},
      {"V", 0x40000000u, kGrey, kGrey, kYellow, kBlue},  {"HV", 0xC0000000u, kGrey, kGrey, kBlue, kYellow},
      {"D", 0x20000000u, kYellow, kGrey, kBlue, kGrey},  {"DH", 0xA0000000u, kGrey, kYellow, kGrey, kBlue},
      {"DV", 0x60000000u, kBlue, kGrey, kYellow, kGrey}, {"DHV", 0xE0000000u, kGrey, kBlue, kGrey, kYellow},
  };
  auto* t = layer({0, 1, 0});  // the cell covers canvas x 387..418, y 192..223
  t->addTileSheet(sheet());
  for (const Case& c : cases) {
    // Tile 4 suits this because its yellow and blue corners land differently in all eight cases.
    t->setGrid(1, 1, {4u | c.flags});
    Picture p = shot();
    EXPECT_TRUE(near(p.at(394, 199), c.topLeft)) << c.what << " top-left";
    EXPECT_TRUE(near(p.at(410, 199), c.topRight)) << c.what << " top-right";
    EXPECT_TRUE(near(p.at(394, 216), c.bottomLeft)) << c.what << " bottom-left";
    EXPECT_TRUE(near(p.at(410, 216), c.bottomRight)) << c.what << " bottom-right";
  }
}

TEST_F(TileLayerTest, OnlyCellsInViewAreDrawnAndNeighboursLeaveNoSeams) {
  auto* t = layer({0, 7, 0});  // the map convention: top edge at y = S
  t->addTileSheet(sheet());
  t->setGrid(200, 30, std::vector<uint32_t>(200 * 30, 1u));
  // The view spans x 88.28 to 112.46, which touches columns 88 to 112. The fraction puts tile
  // edges between whole pixels (0.37 * 32 = 11.84), where seams would show.
  camera->entity().setPosition({100.37f, 0, -10});
  Picture p = shot();
  // The view is 24.2 x 14 units: 25 or 26 columns and 14 or 15 rows.
  EXPECT_GE(t->lastDrawnCells(), 25 * 14);
  EXPECT_LE(t->lastDrawnCells(), 26 * 15);
  // Steps of 7 share no factor with the tile width of 32, so the samples reach every pixel offset
  // within a tile.
  for (int x = 0; x < 774; x += 7)
    ASSERT_TRUE(near(p.at(x, 200), kWhite)) << "seam or hole at canvas x " << x;
  // The view now ends near x = -38, while the layer starts at x = 0.
  camera->entity().setPosition({-50, 0, -10});
  shot();
  EXPECT_EQ(t->lastDrawnCells(), 0);
}

TEST_F(TileLayerTest, BadGridsAndUnknownIdsDrawNothingAndDoNotCrash) {
  auto* t = layer({0, 1, 0});
  t->addTileSheet(sheet());
  // Nine cells are needed and two are given, so the whole grid is refused and the width stays 0.
  t->setGrid(3, 3, {1, 2});  // too few cells
  EXPECT_EQ(t->width(), 0);
  t->setGrid(2, 1, {99, 0});  // an id of no sheet
  shot();
  EXPECT_EQ(t->lastDrawnCells(), 0);
  // Outside the grid the answer is 0, the id of an empty cell.
  EXPECT_EQ(t->gidAt(5, 5), 0u);
  // The colour is set before the grid and must still apply to the cells that arrive afterwards.
  t->setColor({1, 1, 1, 0.5f});
  t->setGrid(1, 1, {1});
  EXPECT_TRUE(near(shot().at(400, 200), {153, 153, 153, 255}, 4)) << "layer opacity";
}

TEST(TileSheet, AnimationFramesLoopByDuration) {
  eng::TileSheet s;
  // Each frame is a tile and its milliseconds. One loop lasts 100 + 50 + 0 = 150, so 1075 falls at
  // 25 (tile 5) and 1180 at 130 (tile 6). Tile 7 has no time of its own and is never shown.
  s.animations[0] = {{5, 100}, {6, 50}, {7, 0}};
  struct Case {
    double ms;
    uint32_t tile;
  } cases[] = {{0, 5}, {99.9, 5}, {100, 6}, {149, 6}, {150, 5}, {1075, 5}, {1180, 6}};
  for (const Case& c : cases) EXPECT_EQ(s.frameAt(0, c.ms), c.tile) << c.ms;
  EXPECT_EQ(s.frameAt(3, 120), 3u) << "a tile without animation stays itself";
  // The loop length is 0 here, so there is no position within it to look up.
  s.animations[1] = {{9, 0}};
  EXPECT_EQ(s.frameAt(1, 10), 1u) << "only zero-length frames: the tile itself";
}

}  // namespace
