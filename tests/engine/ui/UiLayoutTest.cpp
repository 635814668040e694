/*
 * Checks how the canvas maps screen pixels to canvas units and how rectangles resolve to boxes on
 * it. The canvas tests use a bare UiCanvas and need no scene, while the rectangle tests build
 * entities in the fixture's scene and read the resulting boxes back. Viewport and match settle the
 * scale, the scale settles the canvas size, and the anchors then resolve against that size or
 * against the parent's box. Expected boxes are in canvas units with y up, but screen points have y
 * down, so heights flip between the two.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/UiCanvas.h"

namespace eng {
namespace {

TEST(UiCanvas, ReferenceResolutionScaledToTheViewport) {
  struct Case {
    float vw, vh, match;
    float scale, canvasW, canvasH;
  };
  // The canvas size is the viewport divided by the scale. At match 0.5 the scale is the geometric
  // mean of the two ratios: 774 / 1280 is about 0.605 and 448 / 720 about 0.622, which gives about
  // 0.613 and a canvas of roughly 1262 x 730.
  const Case cases[] = {
      {1280, 720, 0.5f, 1.0f, 1280, 720},                            // same shape and size
      {640, 360, 0.5f, 0.5f, 1280, 720},                             // same shape, half size
      {774, 448, 0.0f, 774.0f / 1280, 1280, 448 / (774.0f / 1280)},  // follows the width
      {774, 448, 1.0f, 448.0f / 720, 774 / (448.0f / 720), 720},     // follows the height
      {774, 448, 0.5f, std::sqrt(774.0f / 1280 * 448.0f / 720), 774 / std::sqrt(774.0f / 1280 * 448.0f / 720),
       448 / std::sqrt(774.0f / 1280 * 448.0f / 720)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.vw) + "x" + std::to_string(c.vh) + " match " + std::to_string(c.match));
    UiCanvas canvas;
    canvas.setViewport(0, 0, c.vw, c.vh);
    canvas.setMatch(c.match);
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4);
    EXPECT_NEAR(canvas.size().x, c.canvasW, 1e-2);
    EXPECT_NEAR(canvas.size().y, c.canvasH, 1e-2);
  }
}

TEST(UiCanvas, ScreenAndCanvasPositionsMapBothWays) {
  UiCanvas canvas;
  canvas.setViewport(100, 50, 640, 360);                       // a letterboxed view inside a larger window
  // The view's lower edge is at screen y 50 + 360 = 410, which is canvas y 0. At scale 0.5 the
  // screen point (420, 230) is 320 pixels right of and 180 above this corner, hence (640, 360).
  EXPECT_EQ(canvas.screenToCanvas({100, 410}), (Vec2{0, 0}));  // bottom-left of the view
  EXPECT_EQ(canvas.screenToCanvas({740, 50}), (Vec2{1280, 720}));  // top-right
  EXPECT_EQ(canvas.screenToCanvas({420, 230}), (Vec2{640, 360}));
  const Vec2 p{333, 222};
  const Vec2 back = canvas.screenToCanvas(canvas.canvasToScreen(p));
  EXPECT_NEAR(back.x, p.x, 1e-3);
  EXPECT_NEAR(back.y, p.y, 1e-3);
}

TEST(UiCanvas, DegenerateSettingsAreRefused) {
  UiCanvas canvas;
  // A viewport without width would give a zero scale, and sizes are divided by the scale, so it
  // has to stay finite and positive. The bad reference resolution leaves the old one in force,
  // while a match of 7 is clamped to 1.
  canvas.setViewport(0, 0, 0, 100);
  canvas.setReferenceResolution(-5, 10);
  canvas.setMatch(7);
  EXPECT_EQ(canvas.referenceResolution(), (Vec2{1280, 720}));
  EXPECT_FLOAT_EQ(canvas.match(), 1);
  EXPECT_TRUE(std::isfinite(canvas.scaleFactor()));
  EXPECT_GT(canvas.scaleFactor(), 0);
}

using UiRectLayout = UiFixture;

TEST_F(UiRectLayout, AnchorsPivotPositionAndSizeInTheParent) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    UiBox expected;  // in canvas units; the parent is 1000 x 500 at (100, 100)
  };
  // Size is added to the span between the anchors. Where they coincide it is the whole size;
  // stretched over 1000 units, -20 leaves 980, from 110 to 1090. In the top right case the pivot
  // lands at (1100 - 10, 600 - 20) = (1090, 580), and the box extends left and down from there.
  const Case cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{550, 325}, {650, 375}}},
      {"top right, pivot top right",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -20},
       {100, 50},
       {{990, 530}, {1090, 580}}},
      {"bottom left, offset", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {10, 10}, {{130, 140}, {140, 150}}},
      {"stretched, inset 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {{110, 110}, {1090, 590}}},
      {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {{100, 520}, {1100, 600}}},
  };
  Entity* parent = box("parent", 100, 100, 1000, 500);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entity* e = scene().createEntity(c.name, parent);
    auto* r = e->addComponent<UiRect>();
    r->setAnchors(c.anchorMin, c.anchorMax);
    r->pivot = c.pivot;
    r->size = c.size;
    r->setPosition(c.position);
    const UiBox b = r->canvasBox();
    EXPECT_NEAR(b.min.x, c.expected.min.x, 1e-3);
    EXPECT_NEAR(b.min.y, c.expected.min.y, 1e-3);
    EXPECT_NEAR(b.max.x, c.expected.max.x, 1e-3);
    EXPECT_NEAR(b.max.y, c.expected.max.y, 1e-3);
  }
}

TEST_F(UiRectLayout, EntityScaleScalesAboutThePivotAndCarriesTheChildren) {
  Entity* parent = box("parent", 0, 0, 200, 100);
  auto* pr = parent->getComponent<UiRect>();
  pr->pivot = {0.5f, 0.5f};
  pr->setPosition({300, 300});  // pivot at (300, 300), box 200..400 x 250..350
  parent->setLocalScale({2, 2, 1});
  Entity* child = box("child", 10, 10, 20, 20, parent);  // bottom-left corner of the parent + 10
  EXPECT_EQ(pr->canvasBox(), (UiBox{{100, 200}, {500, 400}}));
  // Unscaled, the child's corner is at (210, 260), which is (-90, -40) from the parent's pivot.
  // Doubled, that is (-180, -80), so the corner moves to (120, 220) and the 20-unit sides become
  // 40.
  EXPECT_EQ(child->getComponent<UiRect>()->canvasBox(), (UiBox{{120, 220}, {160, 260}}));
  // Mirrored: the box stays the same size with its corners in order.
  parent->setLocalScale({-1, 1, 1});
  EXPECT_EQ(pr->canvasBox(), (UiBox{{200, 250}, {400, 350}}));
}

TEST_F(UiRectLayout, ScreenToLocalMeasuresFromThePivotInLayoutUnits) {
  ui->setViewport(0, 0, 640, 360);  // half scale: a canvas unit is half a pixel
  Entity* pad = box("pad", 0, 0, 300, 300);
  auto* r = pad->getComponent<UiRect>();
  r->place({0, 0}, {0.5f, 0.5f}, {200, 200}, {300, 300});
  Vec2 local;
  // Canvas (200, 120) is 80 units below the pivot: screen (100, 360 - 60).
  ASSERT_TRUE(r->screenToLocal({100, 300}, local));
  EXPECT_NEAR(local.x, 0, 1e-4);
  EXPECT_NEAR(local.y, -80, 1e-4);
  pad->setLocalScale({2, 2, 1});  // scaled up, the same spot is 40 local units below
  ASSERT_TRUE(r->screenToLocal({100, 300}, local));
  EXPECT_NEAR(local.y, -40, 1e-4);
  // A zero scale squeezes the whole element into its pivot, so no local position can be worked
  // back from a screen point and the call has to report failure.
  pad->setLocalScale({0, 0, 1});
  EXPECT_FALSE(r->screenToLocal({100, 300}, local));
}

TEST_F(UiRectLayout, ElementsFollowTheCanvasWhenTheViewportChangesShape) {
  Entity* corner = scene().createEntity("corner");
  auto* r = corner->addComponent<UiRect>();
  r->place({1, 1}, {1, 1}, {-10, -10}, {50, 50});
  ui->canvas().setMatch(1);  // height decides; a wider screen gets a wider canvas
  // The rectangle was placed before this change, so its box has to come from the current canvas.
  // The scale stays 720 / 720 = 1 and the canvas becomes 1600 wide, which puts the top right
  // corner at (1590, 710). Screen x 1260 would still hit if the old width of 1280 were in use.
  ui->setViewport(0, 0, 1600, 720);
  EXPECT_EQ(r->canvasBox(), (UiBox{{1540, 660}, {1590, 710}}));
  EXPECT_TRUE(r->containsScreenPoint({1560, 30}));
  EXPECT_FALSE(r->containsScreenPoint({1260, 30}));
}

}  // namespace
}  // namespace eng
