/*
 * Tests the radial fill geometry and the image's fill amount directly, then drives a button and a
 * scroll view with simulated fingers. The fixture's down, move and up turn canvas positions into
 * screen events for the UiSystem, which routes them to the widgets; the tests then read widget
 * state, click counts and the shared log. Gliding also needs engine frames to be run between or
 * after the events. The time scale is global, so a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/RadialFill.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiScrollView.h"

namespace eng {
namespace {

// Shoelace area of a fan polygon in box fractions (the whole box is 1).
float area(const std::vector<Vec2>& pts) {
  float a = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    // The index wraps around so that the last point joins the first and closes the polygon.
    const Vec2 p = pts[i], q = pts[(i + 1) % pts.size()];
    a += p.x * q.y - q.x * p.y;
  }
  // The sum is twice the area, and its sign depends on the winding. Clockwise and
  // counter-clockwise fans are both measured here, so the sign is dropped.
  return std::fabs(a) * 0.5f;
}

TEST(RadialFill, SweepCoversTheRightShareOfTheBox) {
  using O = RadialFill::Origin;
  struct Case {
    float amount;
    O origin;
    bool clockwise;
    float area;
    Vec2 end;  // where the sweep stops on the rim
  };
  // An eighth from the top clockwise ends in the corner (1, 1). The triangle of centre, top middle
  // and that corner covers 0.5 * 0.5 / 2 = 0.125 of the box. A full sweep ends where it began, at
  // (0.5, 1).
  const Case cases[] = {
      {0.125f, O::Top, true, 0.125f, {1, 1}},    {0.25f, O::Top, true, 0.25f, {1, 0.5f}},
      {0.5f, O::Top, true, 0.5f, {0.5f, 0}},     {0.75f, O::Top, true, 0.75f, {0, 0.5f}},
      {0.125f, O::Top, false, 0.125f, {0, 1}},   {0.25f, O::Bottom, true, 0.25f, {0, 0.5f}},
      {0.25f, O::Right, true, 0.25f, {0.5f, 0}}, {0.25f, O::Left, false, 0.25f, {0.5f, 0}},
      {1.0f, O::Top, true, 1.0f, {0.5f, 1}},     {3.0f, O::Top, true, 1.0f, {0.5f, 1}},  // clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + " origin " + std::to_string(static_cast<int>(c.origin)) +
                 (c.clockwise ? " cw" : " ccw"));
    const auto fan = RadialFill::fan(c.amount, c.origin, c.clockwise);
    ASSERT_GE(fan.size(), 3u);
    EXPECT_EQ(fan.front(), (Vec2{0.5f, 0.5f}));
    EXPECT_NEAR(area(fan), c.area, 1e-4);
    EXPECT_NEAR(fan.back().x, c.end.x, 1e-4);
    EXPECT_NEAR(fan.back().y, c.end.y, 1e-4);
  }
}

TEST(RadialFill, EmptyAtZeroAndGrowsSteadily) {
  EXPECT_TRUE(RadialFill::fan(0, RadialFill::Origin::Top, true).empty());
  EXPECT_TRUE(RadialFill::fan(-1, RadialFill::Origin::Top, true).empty());
  float last = 0;
  for (int i = 1; i <= 100; ++i) {
    const float a = area(RadialFill::fan(i / 100.0f, RadialFill::Origin::Top, true));
    // The growth has to be strict, so a step that adds nothing fails too. This covers amounts
    // between those in the table, including the steps that pass a corner.
    ASSERT_GT(a, last) << i;
    last = a;
  }
}

TEST(UiImageFill, FillAmountStaysBetweenZeroAndOne) {
  UiImage img;
  img.setFillAmount(1.5f);
  EXPECT_FLOAT_EQ(img.fillAmount(), 1);
  img.setFillAmount(-0.5f);
  EXPECT_FLOAT_EQ(img.fillAmount(), 0);
  // Comparisons with NaN are false, so a plain clamp can let it through; it has to end up as 0.
  img.setFillAmount(std::nanf(""));
  EXPECT_FLOAT_EQ(img.fillAmount(), 0);
  img.setFillAmount(0.3f);
  EXPECT_FLOAT_EQ(img.fillAmount(), 0.3f);
}

// Puts one button over canvas 100..300 x 100..180 and counts its clicks.
class UiButtonTest : public UiFixture {
 protected:
  UiButton* button = nullptr;
  UiImage* look = nullptr;
  int clicks = 0;
  void SetUp() override {
    // The base set-up has to come first: it loads the scene and sets ui, which the lines below
    // use.
    UiFixture::SetUp();
    // No move in these tests gets this far, so a press stays a press and never turns into a drag.
    ui->dragThreshold = 1e6;
    Entity* e = image("button", 100, 100, 200, 80);
    look = e->getComponent<UiImage>();
    look->setSprite("btn_up");
    button = e->addComponent<UiButton>();
    button->pressedSprite = "btn_down";
    button->onClick = [this] { ++clicks; };
  }
};

TEST_F(UiButtonTest, ClicksOnlyWhenReleasedOverTheButton) {
  struct Case {
    const char* name;
    Vec2 release;
    int clicks;
  };
  // The edge case is the button's top right corner, (100 + 200, 100 + 80), so the border counts as
  // inside.
  const Case cases[] = {
      {"inside", {150, 120}, 1}, {"on the edge", {300, 180}, 1}, {"outside", {350, 120}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    down(1, 150, 120);
    up(1, c.release.x, c.release.y);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_FALSE(button->isPressed());
  }
  // Down outside and up inside is no click either.
  clicks = 0;
  // Nothing lies at (50, 50), so no element owns this press and the release has nothing to click.
  down(1, 50, 50);
  up(1, 150, 120);
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiButtonTest, PressedLookFollowsThePointerOnAndOff) {
  EXPECT_EQ(look->shownSprite(), "btn_up");
  down(1, 150, 120);
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(look->shownSprite(), "btn_down");
  EXPECT_EQ(look->drawColor(), button->pressedTint);
  // Leaving the button changes only its look. The pointer still belongs to it, which is why coming
  // back and lifting gives a click.
  move(1, 500, 500);  // slid off: normal look, still held
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(look->shownSprite(), "btn_up");
  EXPECT_EQ(look->drawColor(), button->normalTint);
  move(1, 160, 120);  // back on
  EXPECT_TRUE(button->isPressed());
  up(1, 160, 120);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(look->shownSprite(), "btn_up");
}

TEST_F(UiButtonTest, TwoFingersKeepItPressedUntilBothLetGo) {
  down(1, 150, 120);
  down(2, 250, 120);
  // Pointers are tracked one by one: this release clicks for finger 1 while finger 2 still holds
  // the button down. The second release clicks again, which makes two.
  up(1, 150, 120);
  EXPECT_TRUE(button->isPressed());
  up(2, 250, 120);
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiButtonTest, NotInteractableShowsDisabledAndNeverClicksButStillBlocks) {
  Entity* below = image("below", 0, 0, 1280, 720);
  // Among equal sorting orders the element created later is on top, so without -1 this full-screen
  // image would cover the button and take its presses.
  below->getComponent<UiRect>()->sortingOrder = -1;
  record(below);
  look->setColor({1, 0, 0, 1});
  button->setInteractable(false);
  // The drawn colour is the image's own colour times the disabled tint: red 1 becomes 0.78, green
  // and blue stay 0, and alpha 1 becomes 0.5.
  EXPECT_EQ(look->drawColor(), (Color{0.78f, 0, 0, 0.5f}));
  down(1, 150, 120);
  EXPECT_FALSE(button->isPressed());
  up(1, 150, 120);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(takeLog().empty());
  // Made pressable while a finger is down on it: the next press counts.
  down(1, 150, 120);
  button->setInteractable(true);
  up(1, 150, 120);
  EXPECT_EQ(clicks, 1) << "the release is over the button and it is pressable now";
  down(1, 150, 120);
  up(1, 150, 120);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(look->color(), (Color{1, 0, 0, 1})) << "the looks never overwrite the image's own colour";
}

TEST_F(UiButtonTest, HidingThePanelCancelsThePress) {
  Entity* panel = scene().createEntity("panel");
  panel->addComponent<UiPanel>();
  button->entity().setParent(panel);
  down(1, 150, 120);
  panel->getComponent<UiPanel>()->hide();
  // The press ends as soon as the panel hides, without waiting for the finger to lift. The later
  // release and the panel's return must not bring the click back.
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(look->shownSprite(), "btn_up");
  up(1, 150, 120);
  panel->getComponent<UiPanel>()->show();
  EXPECT_EQ(clicks, 0);
}

// The content is 1200 wide in a view of 400, so its x position can run from 0 down to 400 - 1200 =
// -800. Pointer positions are still given in canvas units, so a drag measured in screen pixels
// would move the content only half as far.
class UiScrollTest : public UiFixture {
 protected:
  UiScrollView* view = nullptr;
  Entity* content = nullptr;
  Recorder* item = nullptr;
  void SetUp() override {
    UiFixture::SetUp();
    ui->setViewport(0, 0, 640, 360);  // half scale: a screen pixel is two canvas units
    Entity* v = image("view", 100, 100, 400, 200);
    view = v->addComponent<UiScrollView>();
    content = box("content", 0, 0, 1200, 200, v);  // three views wide
    view->setContent(content);
    view->vertical = false;
    item = record(image("item", 20, 20, 100, 100, content));
    // The item takes presses but declines drags, so a drag that starts on it goes up to the view.
    item->drags = false;
  }
  void frame() { engine.frame(kFrame); }
};

TEST_F(UiScrollTest, DraggingMovesTheContentWithThePointerAndClipsIt) {
  EXPECT_TRUE(view->entity().getComponent<UiRect>()->clipChildren);
  down(1, 150, 150);  // on the item
  // These 10 canvas units are 5 screen pixels and already start the drag. The content follows from
  // x 140, not from the press at 150, hence 50 - 140 = -90.
  move(1, 140, 150);
  move(1, 50, 160);  // 100 to the left (and a little up, ignored)
  EXPECT_TRUE(view->dragging());
  EXPECT_NEAR(view->contentPosition().x, -90, 1e-3) << "follows from where the drag began";
  EXPECT_FLOAT_EQ(view->contentPosition().y, 0);
  up(1, 50, 160);
  EXPECT_FALSE(view->dragging());
  // The item's up comes from the drag taking over the pointer, so it is let go without a click.
  EXPECT_EQ(takeLog(), (Log{"item down 1", "item up 1", "item exit 1"}));

  // Scrolled out of the view, the item is clipped: where it is now, nothing is hit.
  view->movement = UiScrollView::Movement::Unrestricted;
  view->setContentPosition({-150, 0});  // the item spans canvas x -30..70, the view 100..500
  EXPECT_EQ(ui->hitTest(ui->canvas().canvasToScreen({20, 150})), nullptr);
  view->entity().getComponent<UiRect>()->clipChildren = false;
  EXPECT_EQ(ui->hitTest(ui->canvas().canvasToScreen({20, 150})), &item->entity()) << "only the clip hid it";
}

TEST_F(UiScrollTest, ClampedContentNeverUncoversTheView) {
  struct Case {
    float drag;
    float expected;
  };
  const Case cases[] = {{300, 0}, {-500, -500}, {-900, -800}, {-2000, -800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag);
    view->setContentPosition({0, 0});
    down(1, 300, 150);
    // The same 10 units are added to the next move, so the drag itself is exactly c.drag: for -500
    // the pointer goes from 290 to -210. The release back at 300 does not pull the content along,
    // and no frame runs that could let it glide.
    move(1, 300 + (c.drag > 0 ? 10.0f : -10.0f), 150);  // past the threshold: the drag starts here
    move(1, 300 + c.drag + (c.drag > 0 ? 10.0f : -10.0f), 150);
    up(1, 300, 150);
    EXPECT_NEAR(view->contentPosition().x, c.expected, 1e-3);
  }
  view->movement = UiScrollView::Movement::Unrestricted;
  view->setContentPosition({300, 0});
  EXPECT_FLOAT_EQ(view->contentPosition().x, 300);
}

TEST_F(UiScrollTest, ReleasedContentGlidesSlowsAndStopsAtTheEnd) {
  int begins = 0, ends = 0;
  view->onBeginDrag = [&] { ++begins; };
  view->onEndDrag = [&] { ++ends; };
  Time::setTimeScale(0);  // scrolling runs on unscaled time
  down(1, 400, 150);
  float x = 400;
  // A frame after each move gives the view time to measure speed against: 20 units in 1/60 s is
  // 1200 units a second to the left, well past the -100 required below.
  for (int i = 0; i < 5; ++i) {
    x -= 20;
    move(1, x, 150);
    frame();
  }
  up(1, x, 150);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_LT(view->velocity().x, -100) << "the drag's speed carries over";
  const float released = view->contentPosition().x;
  frame();
  const float v1 = view->velocity().x;
  EXPECT_LT(view->contentPosition().x, released);
  frame();
  // The velocity is negative, so slowing down means a larger value.
  EXPECT_GT(view->velocity().x, v1) << "slowing down";
  // The limit of 600 frames, ten seconds, makes a glide that never reaches exactly zero fail
  // instead of hanging the test.
  for (int i = 0; i < 600 && view->velocity().x != 0; ++i) frame();
  EXPECT_FLOAT_EQ(view->velocity().x, 0);
  EXPECT_GE(view->contentPosition().x, -800);

  // A fast fling stops dead at the end of the content.
  view->setVelocity({-100000, 0});
  frame();
  EXPECT_FLOAT_EQ(view->contentPosition().x, -800);
  EXPECT_FLOAT_EQ(view->velocity().x, 0);
  // Later tests in the same process would otherwise run with time stopped. The checks above are
  // all EXPECTs, so a failed one still lets the test get here.
  Time::setTimeScale(1);
}

TEST_F(UiScrollTest, WithoutInertiaTheContentStopsOnRelease) {
  view->inertia = false;
  down(1, 400, 150);
  move(1, 380, 150);
  // Frames run between the moves so that there is a speed the content could have kept; standing
  // still afterwards then shows that inertia is really off.
  frame();
  move(1, 300, 150);
  frame();
  up(1, 300, 150);
  const float at = view->contentPosition().x;
  frame();
  frame();
  EXPECT_FLOAT_EQ(view->contentPosition().x, at);
}

}  // namespace
}  // namespace eng
