/*
 * Draws small scenes through the render system and checks single pixels of the saved canvas. With
 * the default camera, world (x, y) lands on canvas (387 + 32x, 224 - 32y), and the probe points
 * follow from that. The tests change components between shots of one scene, so they also check
 * that the render system notices such changes. shot() renders without running an engine frame, so
 * a test that needs end-of-frame work has to ask for it.
 */
#include "RenderFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/OverlayDrawer.h"

namespace {

using eng::Vec3;

TEST_F(RenderFixture, ScreenshotIsTheLogicalCanvasClearedToTheCameraColour) {
  Picture p = shot();
  EXPECT_EQ(p.w, 774);
  EXPECT_EQ(p.h, 448);
  EXPECT_TRUE(near(p.at(0, 0), kBackground));
  EXPECT_TRUE(near(p.at(773, 447), kBackground));
}

TEST_F(RenderFixture, SpritesLandWithTheirPivotOnTheEntityPosition) {
  sprite("red", {0, 0, 0});    // 16 x 16 pixels, pivot in the centre
  sprite("green", {2, 1, 0});  // pivot bottom-left: covers canvas x 451..466, y 176..191
  Picture p = shot();
  // Red covers canvas x 379..394 and y 216..231. The probes take its middle, points at or near two
  // opposite corners, and one point two pixels outside.
  EXPECT_TRUE(near(p.at(387, 224), kRed));
  EXPECT_TRUE(near(p.at(380, 217), kRed));
  EXPECT_TRUE(near(p.at(394, 231), kRed));
  EXPECT_TRUE(near(p.at(377, 224), kBackground));
  EXPECT_TRUE(near(p.at(452, 190), kGreen));
  EXPECT_TRUE(near(p.at(465, 177), kGreen));
  EXPECT_TRUE(near(p.at(449, 190), kBackground));
  EXPECT_TRUE(near(p.at(452, 193), kBackground));
}

TEST_F(RenderFixture, CameraPositionAndSizeMoveAndScaleTheWorld) {
  sprite("red", {10, -2, 0});
  eng::Entity& cam = camera->entity();
  cam.setPosition({10, -2, -10});
  // Camera and sprite share x and y, so the sprite comes out in the middle of the canvas.
  EXPECT_TRUE(near(shot().at(387, 224), kRed));
  camera->orthographicSize = 3.5f;  // 64 pixels per unit: the sprite is 32 pixels wide
  Picture p = shot();
  // The sprite now spans x 371..402. At the former scale it ended at 379 and 394, so both probes
  // would have hit the background.
  EXPECT_TRUE(near(p.at(387 - 14, 224), kRed));
  EXPECT_TRUE(near(p.at(387 + 14, 224), kRed));
  // The width uses the ratio 19 / 11, not 774 / 448: that gives 12.0909 instead of 12.0938, and
  // the tolerance is tight enough to tell them apart.
  EXPECT_NEAR(camera->viewWidth(), 7.0f * 19.0f / 11.0f, 1e-5);
}

// The arrow sprite is blue on its left half and yellow on its right half.
TEST_F(RenderFixture, MirroringByFlipFacingAndNegativeScale) {
  // Flip, a half turn about y and a negative x scale each mirror the picture, and two of them
  // together cancel out.
  struct Case {
    const char* what;
    bool flipX;
    float rotY, scaleX;
    SDL_Color left, right;
  } cases[] = {
      {"plain", false, 0, 1, kBlue, kYellow},
      {"flipX", true, 0, 1, kYellow, kBlue},
      {"facing 180", false, 180, 1, kYellow, kBlue},
      {"facing 180 and flipX", true, 180, 1, kBlue, kYellow},
      {"negative scale", false, 0, -1, kYellow, kBlue},
  };
  auto* r = sprite("arrow", {0, 0, 0});
  // One sprite serves the whole table, so each round sets all three properties and nothing carries
  // over from the case before.
  for (const Case& c : cases) {
    r->flipX = c.flipX;
    r->entity().setLocalRotation({0, c.rotY, 0});
    r->entity().setLocalScale({c.scaleX, 1, 1});
    Picture p = shot();
    EXPECT_TRUE(near(p.at(383, 224), c.left)) << c.what;
    EXPECT_TRUE(near(p.at(391, 224), c.right)) << c.what;
  }
}

}  // namespace

namespace {

using eng::Vec3;

// Red sits at the origin, green's bottom-left corner at (-0.25, -0.25): they overlap around (387, 224).
TEST_F(RenderFixture, SortingLayerThenOrderThenCreationDecideWhatIsOnTop) {
  struct Case {
    const char* what;
    int redLayer, redOrder, greenLayer, greenOrder;
    SDL_Color top;
  } cases[] = {
      {"same layer and order: the later one", 1, 0, 1, 0, kGreen},
      {"higher order", 1, 5, 1, 0, kRed},
      {"higher layer beats order", 2, -10, 1, 10, kRed},
      {"background layer under default", eng::SortingLayers::Background, 100, eng::SortingLayers::Default, 0,
       kGreen},
  };
  auto* red = sprite("red", {0, 0, 0});
  auto* green = sprite("green", {-0.25f, -0.25f, 0});
  for (const Case& c : cases) {
    red->sortingLayer = c.redLayer;
    red->sortingOrder = c.redOrder;
    green->sortingLayer = c.greenLayer;
    green->sortingOrder = c.greenOrder;
    // Green's corner at -0.25 puts it on exactly the same 16 x 16 pixels as red, so the probe
    // shows whichever was drawn last.
    EXPECT_TRUE(near(shot().at(390, 222), c.top)) << c.what;
  }
}

TEST_F(RenderFixture, SpritesAddedMovedOrDestroyedBetweenFramesAreDrawnAsTheyNowAre) {
  // The render system keeps what it found among the components from frame to frame.
  sprite("red", {0, 0, 0});
  ASSERT_TRUE(near(shot().at(390, 222), kRed));

  eng::Entity* bare = scene().createEntity("bare");
  scene().awaken(bare);
  EXPECT_TRUE(near(shot().at(390, 222), kRed));
  // Green's pivot is its bottom-left corner, so at the origin it covers x 387..402 and y 208..223.
  // The probe (390, 222) lies in both sprites, and green wins as the later one.
  bare->addComponent<eng::SpriteRenderer>("green");  // a sprite added to a drawn-before entity
  EXPECT_TRUE(near(shot().at(390, 222), kGreen));

  eng::Entity* off = scene().createEntity("off");
  off->setActive(false);
  bare->setParent(off);  // under an inactive parent
  EXPECT_TRUE(near(shot().at(390, 222), kRed));

  auto* late = sprite("green", {0, 0, 0});  // made after the first frames, so on top
  EXPECT_TRUE(near(shot().at(390, 222), kGreen));
  scene().destroy(&late->entity());
  // The end of the frame is run by hand, between destroy() and the next shot.
  scene().endOfFrame();
  EXPECT_TRUE(near(shot().at(390, 222), kRed));
  // What remains is red: the destroyed sprite is gone from the list, and the one under the
  // inactive parent is not in it either.
  EXPECT_EQ(scene().system<eng::RenderSystem>()->drawOrder().size(), 1u);
}

TEST_F(RenderFixture, HiddenDisabledOrInactiveSpritesAreNotDrawn) {
  auto* red = sprite("red", {0, 0, 0});
  red->visible = false;
  EXPECT_TRUE(near(shot().at(387, 224), kBackground)) << "invisible";
  red->visible = true;
  red->setEnabled(false);
  EXPECT_TRUE(near(shot().at(387, 224), kBackground)) << "disabled";
  red->setEnabled(true);
  eng::Entity* parent = scene().createEntity("parent");
  scene().awaken(parent);
  red->entity().setParent(parent);
  parent->setActive(false);
  EXPECT_TRUE(near(shot().at(387, 224), kBackground)) << "inactive parent";
  // Drawing red again after the last switch shows that none of the earlier states stuck.
  parent->setActive(true);
  EXPECT_TRUE(near(shot().at(387, 224), kRed));
}

TEST_F(RenderFixture, ColourTintsAndAlphaBlendsOverTheBackground) {
  auto* red = sprite("red", {0, 0, 0});
  red->setColor({1, 1, 1, 0.5f});
  // Half of red over half of the background: 255 / 2 + 51 / 2 = 153 for red, and 51 / 2 = 25 for
  // green and blue.
  EXPECT_TRUE(near(shot().at(387, 224), {153, 25, 25, 255}, 4));
  red->setColor({0.5f, 1, 1, 1});
  // The tint multiplies the texture's channels: 255 x 0.5 rounds to 128, and the zeros in green
  // and blue stay zero.
  EXPECT_TRUE(near(shot().at(387, 224), {128, 0, 0, 255}, 2));
  red->setColor({1, 1, 1, 0});
  EXPECT_TRUE(near(shot().at(387, 224), kBackground));
}

TEST_F(RenderFixture, ChildrenFollowTheParentsPositionScaleAndSpin) {
  eng::Entity* parent = scene().createEntity("parent");
  parent->setLocalPosition({2, 0, 0});
  parent->setLocalScale({2, 2, 1});
  scene().awaken(parent);
  sprite("red", {1, 0, 0}, parent);  // world (4, 0), 32 x 32 pixels
  Picture p = shot();
  // The parent's scale applies to the child's offset as well as its size: 2 + 2 x 1 = 4 units, or
  // 128 pixels. The sprite reaches 16 pixels from its centre, so 15 is inside and 18 outside.
  EXPECT_TRUE(near(p.at(387 + 128, 224), kRed));
  EXPECT_TRUE(near(p.at(387 + 128 - 15, 224 - 15), kRed));
  EXPECT_TRUE(near(p.at(387 + 128 - 18, 224), kBackground));
  parent->setLocalRotation({0, 0, 90});  // the child swings to world (2, 2)
  p = shot();
  // The offset (2, 0) turns into (0, 2). Up in the world is a smaller y on the canvas, hence the
  // minus sign.
  EXPECT_TRUE(near(p.at(387 + 64, 224 - 64), kRed));
  EXPECT_TRUE(near(p.at(387 + 128, 224), kBackground));
}

TEST_F(RenderFixture, SpinTurnsTheSpriteAboutItsPivot) {
  auto* arrow = sprite("arrow", {0, 0, 0});      // blue left, yellow right
  arrow->entity().setLocalRotation({0, 0, 90});  // counter-clockwise: blue at the bottom
  Picture p = shot();
  // Canvas y grows downwards, so y 229 is below the pivot at 224 and y 219 above it.
  EXPECT_TRUE(near(p.at(387, 229), kBlue));
  EXPECT_TRUE(near(p.at(387, 219), kYellow));
  EXPECT_TRUE(near(p.at(380, 224), kBackground));
}

TEST_F(RenderFixture, OverlaysDrawAfterTheWorldInTheirOrder) {
  // The box is given in canvas pixels and lies wholly over the red sprite, so removing the
  // overlays one by one uncovers what is beneath.
  struct Box : eng::OverlayDrawer {
    eng::Color c;
    explicit Box(eng::Color col) : c(col) {}
    void drawOverlay(eng::Renderer& r) override { r.fillRect({380, 220, 10, 10}, c); }
  } blue({0, 0, 1, 1}), yellow({1, 1, 0, 1});
  sprite("red", {0, 0, 0});
  auto* rs = eng::RenderSystem::of(scene());
  // Blue is added first but has the higher order, so it is drawn last and hides yellow. Order, not
  // the sequence of calls, decides.
  rs->addOverlay(&blue, 2);
  rs->addOverlay(&yellow, 1);
  EXPECT_TRUE(near(shot().at(385, 225), kBlue));
  rs->removeOverlay(&blue);
  EXPECT_TRUE(near(shot().at(385, 225), kYellow));
  // Both overlays are locals handed over by address, so they are taken out before they go out of
  // scope.
  rs->removeOverlay(&yellow);
  EXPECT_TRUE(near(shot().at(385, 225), kRed));
}

TEST_F(RenderFixture, MotionOffsetShiftsWhereEntitiesAreDrawnNotWhereTheyAre) {
  auto* red = sprite("red", {0, 0, 0});
  auto* rs = eng::RenderSystem::of(scene());
  // At alpha 0.5 the shift is -2 x 0.5 = -1 unit, or 32 pixels to the left: 387 - 32 = 355.
  // Entities other than red get no shift.
  rs->motionOffset = [&](const eng::Entity& e, double alpha) {
    return &e == &red->entity() ? eng::Vec2(static_cast<float>(-2 * (1 - alpha)), 0) : eng::Vec2(0, 0);
  };
  scene().render(0.5);  // drawn one unit to the left: canvas x 355
  const std::string path = ::testing::TempDir() + "offset_" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(renderer->saveScreenshot(path));
  Picture p = Picture::load(path);
  std::remove(path.c_str());
  EXPECT_TRUE(near(p.at(355, 224), kRed));
  EXPECT_TRUE(near(p.at(387, 224), kBackground));
  EXPECT_EQ(red->entity().position(), eng::Vec3(0, 0, 0));
}

TEST_F(RenderFixture, DrawingCanBeSwitchedOffForFramesNobodyLooksAt) {
  sprite("red", {0, 0, 0});
  EXPECT_TRUE(near(shot().at(387, 224), kRed));
  renderer->setDrawingEnabled(false);
  camera->backgroundColor = {0, 0, 1, 1};
  // The new blue background must not show yet. The corner is probed because the sprite does not
  // reach it.
  EXPECT_TRUE(near(shot().at(0, 0), kBackground)) << "the canvas keeps the last drawn frame";
  renderer->setDrawingEnabled(true);
  EXPECT_TRUE(near(shot().at(0, 0), kBlue));
}

TEST_F(RenderFixture, WindowPointsMapToCanvasPixels) {
  // The headless window has the canvas's own size.
  const eng::Vec2 p = renderer->windowToLogical({100, 50});
  EXPECT_NEAR(p.x, 100, 1e-3);
  EXPECT_NEAR(p.y, 50, 1e-3);
  // A point 32 pixels above the middle is one world unit up, and the way back must give the same
  // canvas point.
  const eng::Vec2 w = camera->screenToWorld({387, 224 - 32});
  EXPECT_NEAR(w.x, 0, 0.01);
  EXPECT_NEAR(w.y, 1, 1e-4);
  const eng::Vec2 back = camera->worldToScreen({w.x, w.y, 0});
  EXPECT_NEAR(back.x, 387, 1e-3);
  EXPECT_NEAR(back.y, 192, 1e-3);
}

TEST_F(RenderFixture, NoCameraClearsToTheSystemColourAndDrawsNoWorld) {
  sprite("red", {0, 0, 0});
  camera->setEnabled(false);
  eng::RenderSystem::of(scene())->clearColor = {0, 0, 1, 1};
  // The probe is where red would be, so blue proves both that the system's colour was used and
  // that the sprite was left out.
  EXPECT_TRUE(near(shot().at(387, 224), kBlue));
}

}  // namespace

// Pictures laid edge to edge (background copies, rows of blocks) share their edges at any
// sub-pixel position: a one-pixel gap would show as a line through the picture.
TEST_F(RenderFixture, SpritesEdgeToEdgeLeaveNoGapAtAnySubPixelPosition) {
  // At 32 pixels per unit these starts leave fractions of about 0, 0.42, 0.38, 0, 0.51 and 0.26 of
  // a pixel.
  for (float start : {0.0f, 0.013f, 0.137f, 0.25f, 0.391f, 0.477f}) {
    SCOPED_TRACE("start " + std::to_string(start));
    // Reloading drops the sprites of the previous round, and the old camera with them, so a new
    // one is made and the fixture's pointer set to it.
    engine.loadSceneNow("render");
    eng::Entity* cam = scene().createEntity("camera");
    camera = cam->addComponent<eng::Camera2D>();
    camera->backgroundColor = {0.2f, 0.2f, 0.2f, 1};
    scene().awaken(cam);
    // Centres 0.5 units apart match the sprite's width of 16 pixels, so neighbours meet exactly at
    // their edges.
    for (int i = 0; i < 20; ++i) sprite("red", {-5 + start + 0.5f * i, 0, 0});  // 0.5 units wide each
    Picture p = shot();
    const int y = 224;
    // The outermost red pixels bound the row, so background to the left and right does not count
    // as a gap; -1 means no red was found.
    int first = -1, last = -1;
    for (int x = 0; x < p.w; ++x)
      if (near(p.at(x, y), kRed)) {
        if (first < 0) first = x;
        last = x;
      }
    ASSERT_GE(first, 0);
    // A pixel that is partly background also fails, since a blend of the two colours lies outside
    // the tolerance of near().
    for (int x = first; x <= last; ++x) ASSERT_TRUE(near(p.at(x, y), kRed)) << "gap at x " << x;
  }
}
