/*
 * Draws interface elements with the headless renderer and checks the pixels of the resulting
 * picture. The fixture adds a UiSystem to the scene, a helper builds elements made of a rect and
 * an image, and the tests take a picture, change something and take the next. They cover drawing
 * order, changes between frames, radial fill, clipping, text placement and shrinking. The last
 * tests send or convert pointer positions to check that input meets what is drawn.
 */
#include "engine/render/Font.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng {
namespace {

// The headless renderer's scene with an interface whose canvas units are the renderer's logical
// pixels (canvas y up: canvas (x, y) is picture pixel (x, 447 - y) near enough).
class UiDraw : public RenderFixture {
 protected:
  UiSystem* ui = nullptr;
  void SetUp() override {
    // Has to run first, as the lines after it use the scene of the base fixture.
    RenderFixture::SetUp();
    ui = scene().addSystem<UiSystem>(scene());
    ui->canvas().setReferenceResolution(774, 448);
    // The tests give their texts no font, so they are drawn with this default.
    Font::setDefaultFile(HOPLANDS_FONT_FILE);
  }
  // Position is the lower left corner, measured from the lower left of the parent, or of the
  // canvas without one. The entity is awakened once both components are in place; a component
  // added afterwards by a test comes to an element already awake.
  UiImage* img(const std::string& name, float x, float y, float w, float h, Color c,
               Entity* parent = nullptr) {
    Entity* e = scene().createEntity(name, parent);
    e->addComponent<UiRect>()->place({0, 0}, {0, 0}, {x, y}, {w, h});
    auto* i = e->addComponent<UiImage>();
    i->setColor(c);
    scene().awaken(e);
    return i;
  }
  // Turns a height above the canvas's bottom into a row counted from the top. Height 120 gives 448
  // - 120 - 1 = 327, the row that covers 120 to 121.
  static int py(float canvasY) { return 448 - static_cast<int>(canvasY) - 1; }
};

constexpr Color kBlueC{0, 0, 1, 1}, kGreenC{0, 1, 0, 1}, kYellowC{1, 1, 0, 1};

TEST_F(UiDraw, CanvasCoversTheRenderersViewInUnitsOfTheReference) {
  EXPECT_NEAR(ui->canvas().size().x, 774, 1e-2);
  EXPECT_NEAR(ui->canvas().size().y, 448, 1e-2);
}

TEST_F(UiDraw, NativeSizeMakesOneSpritePixelOneScreenPixel) {
  UiImage* i = img("native", 0, 0, 1, 1, {1, 1, 1, 1});
  i->setSprite("arrow");  // 16 x 8
  // With another reference a canvas unit is no longer one pixel, so the size in units must differ
  // from 16 x 8 and only match it after scaling.
  ui->canvas().setReferenceResolution(1280, 720);
  ASSERT_TRUE(i->setNativeSize());
  const UiBox b = i->entity().getComponent<UiRect>()->canvasBox();
  EXPECT_NEAR(b.width() * ui->pixelsPerCanvasUnit(), 16, 1e-3);
  EXPECT_NEAR(b.height() * ui->pixelsPerCanvasUnit(), 8, 1e-3);
  i->setSprite("");
  EXPECT_FALSE(i->setNativeSize());
}

TEST_F(UiDraw, BoxesAndSpritesLandInTheirRectsOverTheWorldInOrder) {
  sprite("red", {0, 0, 0});  // the world: canvas (387, 224)
  img("blue", 100, 100, 50, 40, kBlueC);
  img("green over blue", 130, 100, 50, 40, kGreenC);
  img("over the world", 387, 210, 20, 20, kGreenC);
  UiImage* stretched = img("red sprite", 200, 100, 64, 64, {1, 1, 1, 1});
  stretched->setSprite("red");  // 16 x 16 in the atlas, stretched over 64 x 64
  UiImage* under = img("under", 100, 100, 200, 300, kYellowC);
  under->entity().getComponent<UiRect>()->sortingOrder = -1;  // created last, drawn first

  // Blue spans 100 to 150 and green 130 to 180, so at 140 the later green wins. At 190 only the
  // large yellow box is left, and 95 is outside everything. The stretched sprite ends at 264: 260
  // is still red and 268 shows the yellow beneath.
  Picture p = shot();
  EXPECT_TRUE(near(p.at(110, py(120)), kBlue));
  EXPECT_TRUE(near(p.at(140, py(120)), kGreen));
  EXPECT_TRUE(near(p.at(175, py(120)), kGreen));
  EXPECT_TRUE(near(p.at(190, py(120)), kYellow));
  EXPECT_TRUE(near(p.at(95, py(120)), kBackground));
  EXPECT_TRUE(near(p.at(203, py(103)), kRed));
  EXPECT_TRUE(near(p.at(260, py(160)), kRed));
  EXPECT_TRUE(near(p.at(268, py(132)), kYellow));
  EXPECT_TRUE(near(p.at(390, py(220)), kGreen)) << "the interface is drawn after the world";
  EXPECT_TRUE(near(p.at(382, 224), kRed)) << "the world still shows around it";
}

TEST_F(UiDraw, ChangesToTheInterfaceBetweenFramesShowInTheNextFrame) {
  // What the interface is made of is kept from frame to frame: every kind of change must reach it.
  UiImage* blue = img("blue", 100, 100, 50, 40, kBlueC);
  UiImage* green = img("green", 200, 100, 50, 40, kGreenC);
  Entity* holder = scene().createEntity("holder");
  holder->addComponent<UiRect>()->place({0, 0}, {0, 0}, {300, 100}, {50, 40});
  scene().awaken(holder);
  Picture p = shot();
  ASSERT_TRUE(near(p.at(110, py(120)), kBlue));
  ASSERT_TRUE(near(p.at(210, py(120)), kGreen));
  ASSERT_TRUE(near(p.at(310, py(120)), kBackground));

  // Added after the element was awakened and already drawn once as nothing, with no further awaken
  // call.
  holder->addComponent<UiImage>()->setColor(kYellowC);  // a picture added to a bare element
  img("late", 400, 100, 50, 40, kBlueC);                // an element made after the first frame
  Entity* hidden = scene().createEntity("hidden");
  hidden->setActive(false);
  green->entity().setParent(hidden);  // moved under an inactive parent
  p = shot();
  EXPECT_TRUE(near(p.at(310, py(120)), kYellow));
  EXPECT_TRUE(near(p.at(410, py(120)), kBlue));
  EXPECT_TRUE(near(p.at(210, py(120)), kBackground)) << "an element under an inactive parent is not drawn";

  scene().destroy(&blue->entity());
  scene().endOfFrame();
  // With false the element keeps its local placement, now measured from its new parent: 300 + 200
  // = 500 across and 100 + 100 = 200 up. The pixel checked below at (510, 220) lies inside that
  // box.
  green->entity().setParent(holder, false);  // back, now a child of the yellow element
  p = shot();
  EXPECT_TRUE(near(p.at(110, py(120)), kBackground)) << "a destroyed element is gone";
  EXPECT_TRUE(near(p.at(510, py(220)), kGreen)) << "a child is laid out inside its new parent";
}

TEST_F(UiDraw, AnElementsTextAndPictureAreDrawnInTheOrderOfItsComponents) {
  // One picture covering its box and a text on it (or under it, when the text came first).
  for (bool textFirst : {false, true}) {
    Entity* e = scene().createEntity(textFirst ? "text first" : "picture first");
    e->addComponent<UiRect>()->place({0, 0}, {0, 0}, {100, 100}, {200, 80});
    UiText* t = nullptr;
    if (textFirst) t = e->addComponent<UiText>();
    e->addComponent<UiImage>()->setColor(kBlueC);
    if (!textFirst) t = e->addComponent<UiText>();
    t->text = "WWWW";
    t->fontSize = 60;
    t->setColor(kYellowC);
    scene().awaken(e);
    const Picture p = shot();
    // Counts yellow pixels between heights 110 and 170, well inside the box of 100 to 180, so only
    // this element's picture and text can show there.
    int yellow = 0;
    for (int x = 100; x < 300; ++x)
      for (int y = py(170); y < py(110); ++y) yellow += near(p.at(x, y), kYellow) ? 1 : 0;
    if (textFirst)
      EXPECT_EQ(yellow, 0) << "the picture covers a text drawn before it";
    else
      EXPECT_GT(yellow, 100) << "the text shows over the picture";
    // Removed before the next pass, which puts its element at the same place and would otherwise
    // be drawn together with this one.
    scene().destroy(e);
    scene().endOfFrame();
  }
}

TEST_F(UiDraw, RadialFillShowsTheSweptPartOnly) {
  UiImage* ring = img("ring", 300, 200, 100, 100, kYellowC);
  ring->fillMethod = UiImage::FillMethod::Radial360;
  ring->setFillAmount(0.25f);  // from the top, clockwise: the top-right quarter
  UiImage* arrow = img("arrow", 500, 200, 100, 100, {1, 1, 1, 1});
  arrow->setSprite("arrow");  // blue left half, yellow right half
  arrow->fillMethod = UiImage::FillMethod::Radial360;
  arrow->setFillAmount(0.5f);  // the right half

  // The ring's centre is (350, 250), and one pixel is taken from each quarter, 25 units off in
  // both directions. A fill of 0.25 reaches only the top right one. The arrow is checked on both
  // sides of its centre at x 550, where only the right half may show.
  Picture p = shot();
  EXPECT_TRUE(near(p.at(375, py(275)), kYellow));
  EXPECT_TRUE(near(p.at(325, py(275)), kBackground));
  EXPECT_TRUE(near(p.at(375, py(225)), kBackground));
  EXPECT_TRUE(near(p.at(325, py(225)), kBackground));
  EXPECT_TRUE(near(p.at(575, py(250)), kYellow));
  EXPECT_TRUE(near(p.at(525, py(250)), kBackground));

  // The two ends of the range: 0 draws nothing and 1 the whole image, including the arrow's blue
  // left half.
  ring->setFillAmount(0);
  arrow->setFillAmount(1);
  p = shot();
  EXPECT_TRUE(near(p.at(375, py(275)), kBackground));
  EXPECT_TRUE(near(p.at(525, py(250)), kBlue));
  EXPECT_TRUE(near(p.at(575, py(250)), kYellow));
}

TEST_F(UiDraw, ScrollViewClipsItsContentAndHiddenThingsAreNotDrawn) {
  // Fully transparent, so the view clips without being seen and the background shows where the
  // item does not reach.
  UiImage* view = img("view", 100, 100, 100, 100, {0, 0, 0, 0});
  view->entity().addComponent<UiScrollView>();
  scene().awaken(&view->entity());
  Entity* content = scene().createEntity("content", &view->entity());
  content->addComponent<UiRect>()->place({0, 0}, {0, 0}, {50, 0}, {200, 100});
  img("item", 0, 0, 200, 100, kGreenC, content);
  UiImage* off = img("disabled", 300, 100, 50, 50, kBlueC);
  off->setEnabled(false);
  Entity* panel = scene().createEntity("panel");
  panel->addComponent<UiPanel>()->hide();
  img("in hidden panel", 400, 100, 50, 50, kBlueC, panel);

  // The content starts 50 into the view, so the item runs from 150 to 350 while the view ends at
  // 200. That makes 160 and 197 green, 203 cut off, and 145 empty because the item starts later.
  Picture p = shot();
  EXPECT_TRUE(near(p.at(160, py(150)), kGreen));
  EXPECT_TRUE(near(p.at(197, py(150)), kGreen));
  EXPECT_TRUE(near(p.at(203, py(150)), kBackground)) << "cut at the view's edge";
  EXPECT_TRUE(near(p.at(145, py(150)), kBackground));
  EXPECT_TRUE(near(p.at(325, py(125)), kBackground));
  EXPECT_TRUE(near(p.at(425, py(125)), kBackground));
}

// The columns and rows (picture pixels) where text pixels lie inside a region.
struct Ink {
  // The start values lie beyond any pixel on the wrong side, so the first one found sets all four
  // bounds. With nothing found maxX stays -1, which is what any() tests.
  int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
  bool any() const { return maxX >= 0; }
};
// A pixel counts when red and green are both above 200, so white and yellow text passes while pure
// red, green or blue does not. x1 and y1 are exclusive, but the bounds returned include their
// pixels.
Ink inkIn(const Picture& p, int x0, int y0, int x1, int y1) {
  Ink ink;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (p.at(x, y).r > 200 && p.at(x, y).g > 200) {
        ink.minX = std::min(ink.minX, x);
        ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y);
        ink.maxY = std::max(ink.maxY, y);
      }
  return ink;
}

TEST_F(UiDraw, TextsSitInTheirBoxByAlignment) {
  struct Case {
    UiText::Align h, v;
    bool nearLeft, nearRight, nearTop, nearBottom;
  };
  // Heights run upwards, so a vertical End means the top of the box and Start the bottom.
  const Case cases[] = {
      {UiText::Align::Start, UiText::Align::End, true, false, true, false},
      {UiText::Align::End, UiText::Align::Start, false, true, false, true},
      {UiText::Align::Center, UiText::Align::Center, false, false, false, false},
  };
  Entity* e = scene().createEntity("label");
  e->addComponent<UiRect>()->place({0, 0}, {0, 0}, {100, 100}, {300, 120});  // pixels 100..400, 228..348
  auto* t = e->addComponent<UiText>();
  t->text = "Score: 50";
  t->fontSize = 24;
  scene().awaken(e);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
    t->horizontal = c.h;
    t->vertical = c.v;
    // The region reaches 10 pixels past the box on each side, so text that spills over is caught
    // by the limits below. Near an edge means within 10 pixels of it, and the centred case must be
    // near none.
    const Ink ink = inkIn(shot(), 90, 218, 410, 358);
    ASSERT_TRUE(ink.any());
    EXPECT_EQ(ink.minX < 110, c.nearLeft) << ink.minX;
    EXPECT_EQ(ink.maxX > 390, c.nearRight) << ink.maxX;
    EXPECT_EQ(ink.minY < 238, c.nearTop) << ink.minY;
    EXPECT_EQ(ink.maxY > 338, c.nearBottom) << ink.maxY;
    EXPECT_GE(ink.minX, 100);
    EXPECT_LE(ink.maxX, 400);
    EXPECT_GE(ink.minY, 228);
    EXPECT_LE(ink.maxY, 348);
    const int height = ink.maxY - ink.minY;
    EXPECT_GT(height, 12);
    EXPECT_LT(height, 30) << "drawn at its font size";
  }
  // Wrapped at the box's width, a long text takes several lines inside it.
  t->text = "one two three four five six seven eight nine ten";
  t->wrap = true;
  const Ink wrapped = inkIn(shot(), 0, 0, 774, 448);
  EXPECT_GE(wrapped.minX, 100);
  EXPECT_LE(wrapped.maxX, 400);
  // One line was found to be less than 30 pixels high, so more than 40 needs at least two.
  EXPECT_GT(wrapped.maxY - wrapped.minY, 40);
  // An emptied label draws nothing.
  t->text = "";
  EXPECT_FALSE(inkIn(shot(), 0, 0, 774, 448).any());
}

TEST_F(UiDraw, AShrinkingLabelDrawsALongTextSmallerToStayInItsBox) {
  Entity* e = scene().createEntity("label");
  e->addComponent<UiRect>()->place({0, 0}, {0, 0}, {100, 100}, {150, 60});  // pixels 100..250, 288..348
  auto* t = e->addComponent<UiText>();
  t->text = "Coins: 2147483647";
  t->fontSize = 30;
  t->horizontal = UiText::Align::Start;
  scene().awaken(e);
  // Searches the whole picture, as the text is expected to leave its box. This first shot proves
  // that the text is too long, without which the shrinking below would show nothing.
  const Ink spilled = inkIn(shot(), 0, 0, 774, 448);
  ASSERT_TRUE(spilled.any());
  EXPECT_GT(spilled.maxX, 250) << "too long for the box at its font size";
  t->shrinkToFit = true;
  const Ink fitted = inkIn(shot(), 0, 0, 774, 448);
  EXPECT_GE(fitted.minX, 100);
  EXPECT_LE(fitted.maxX, 250);
  EXPECT_GT(fitted.maxX, 230) << "as large as fits, not smaller";
  // Two lines shrink to the box's height as well; a short text keeps its size.
  t->text = "Coins:\n 13";
  const Ink twoLines = inkIn(shot(), 0, 0, 774, 448);
  EXPECT_GE(twoLines.minY, 288);
  EXPECT_LE(twoLines.maxY, 348);
  // Shrinking is still on here. The text is then drawn again with it off, and equal widths show
  // that a text that fits is left at its font size.
  t->text = "Coin: 1";
  const Ink shortText = inkIn(shot(), 0, 0, 774, 448);
  t->shrinkToFit = false;
  const Ink unshrunk = inkIn(shot(), 0, 0, 774, 448);
  EXPECT_EQ(shortText.maxX - shortText.minX, unshrunk.maxX - unshrunk.minX);
}

TEST_F(UiDraw, PressedButtonShowsItsTint) {
  // White, so the tint alone decides the colour: blue while pressed and white again after release.
  UiImage* look = img("button", 100, 100, 100, 50, {1, 1, 1, 1});
  auto* b = look->entity().addComponent<UiButton>();
  b->pressedTint = {0, 0, 1, 1};
  scene().awaken(&look->entity());
  // handlePointer takes window positions, so the button's middle, (150, 125) on the canvas, is
  // converted first. Down and Up carry the same pointer id, 1.
  const Vec2 at = ui->canvas().canvasToScreen({150, 125});
  ui->handlePointer({PointerEvent::Phase::Down, 1, at.x, at.y});
  EXPECT_TRUE(near(shot().at(150, py(125)), kBlue));
  ui->handlePointer({PointerEvent::Phase::Up, 1, at.x, at.y});
  EXPECT_TRUE(near(shot().at(150, py(125)), {255, 255, 255, 255}));
}

// Pointer positions are window positions; the canvas follows the letterboxed view in the window.
TEST_F(UiDraw, WindowPointsHitWhatIsDrawnThere) {
  UiImage* target = img("target", 600, 50, 40, 30, kBlueC);
  const Vec2 window = ui->canvas().canvasToScreen({620, 65});
  // Goes from canvas to window and on to picture pixels, which must land at (620, 448 - 65 = 383).
  // The hit test gets the window point and the colour check the picture point, so both must agree
  // on one element.
  const Vec2 logical = renderer->windowToLogical(window);
  EXPECT_NEAR(logical.x, 620, 1e-2);
  EXPECT_NEAR(logical.y, 448 - 65, 1e-2);
  EXPECT_EQ(ui->hitTest(window), &target->entity());
  EXPECT_TRUE(near(shot().at(static_cast<int>(logical.x), static_cast<int>(logical.y)), kBlue));
}

}  // namespace
}  // namespace eng
