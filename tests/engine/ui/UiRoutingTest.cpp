#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiText.h"

namespace eng {
namespace {

using UiRouting = UiFixture;

TEST_F(UiRouting, HitTestFindsTheTopmostElementThatCatchesPointers) {
  Entity* back = image("back", 0, 0, 1280, 720);
  Entity* card = image("card", 100, 100, 200, 200, back);
  Entity* label = box("label", 0, 0, 200, 200, card);
  label->addComponent<UiText>()->text = "hi";          // texts let pointers through
  Entity* later = image("later", 250, 250, 100, 100);  // a second top-level element, created later
  Entity* first = image("first", 250, 250, 100, 100);
  first->getComponent<UiRect>()->sortingOrder = 5;

  struct Case {
    Vec2 canvas;
    Entity* expected;
  };
  const Case cases[] = {
      {{50, 50}, back},    {{150, 150}, card},  {{299, 299}, first},
      {{320, 320}, first}, {{1000, 700}, back}, {{1300, 100}, nullptr},  // off the canvas
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.canvas.x) + "," + std::to_string(c.canvas.y));
    EXPECT_EQ(ui->hitTest(ui->canvas().canvasToScreen(c.canvas)), c.expected);
  }
  first->getComponent<UiRect>()->sortingOrder = 0;
  EXPECT_EQ(ui->hitTest(ui->canvas().canvasToScreen({320, 320})), first) << "same order: creation order";
  later->getComponent<UiImage>()->raycastTarget = false;
  first->setActive(false);
  EXPECT_EQ(ui->hitTest(ui->canvas().canvasToScreen({320, 320})), back);
}

TEST_F(UiRouting, DownAndUpGoToThePressedElementAndClickOnlyOverIt) {
  record(image("a", 0, 0, 100, 100));
  record(image("b", 200, 0, 100, 100));

  down(1, 50, 50);
  up(1, 60, 60);
  EXPECT_EQ(takeLog(), (Log{"a down 1", "a up 1", "a click 1", "a exit 1"}));

  // Lifted elsewhere: the up still goes to the pressed element, without a click.
  down(1, 50, 50);
  up(1, 500, 500);
  EXPECT_EQ(takeLog(), (Log{"a down 1", "a up 1", "a exit 1"}));

  // Lifted over another element: that one gets nothing.
  down(2, 50, 50);
  up(2, 250, 50);
  EXPECT_EQ(takeLog(), (Log{"a down 2", "a up 2", "a exit 2"}));
}

TEST_F(UiRouting, FingerSlidingOntoAnotherElementEntersIt) {
  ui->dragThreshold = 1e6;
  record(image("a", 0, 0, 100, 100));
  record(image("b", 200, 0, 100, 100));
  down(1, 50, 50);
  move(1, 60, 50);   // still on a: nothing new
  move(1, 150, 50);  // the gap
  move(1, 250, 50);  // onto b
  move(1, 260, 50);
  up(1, 260, 50);
  EXPECT_EQ(takeLog(), (Log{"a down 1", "a exit 1", "b enter 1", "a up 1", "b exit 1"}));
}

TEST_F(UiRouting, EveryFingerIsRoutedOnItsOwn) {
  ui->dragThreshold = 1e6;
  record(image("a", 0, 0, 100, 100));
  record(image("b", 200, 0, 100, 100));
  down(1, 50, 50);
  down(2, 250, 50);
  move(2, 50, 50);  // finger 2 slides onto a, which finger 1 holds
  up(1, 50, 50);
  up(2, 50, 50);
  EXPECT_EQ(takeLog(), (Log{"a down 1", "b down 2", "b exit 2", "a enter 2", "a up 1", "a click 1",
                            "a exit 1", "b up 2", "a exit 2"}));
}

TEST_F(UiRouting, EventsBubbleFromAnElementToTheFirstHandlerAbove) {
  Entity* button = image("button", 0, 0, 200, 100);
  record(button);
  Entity* icon = image("icon", 10, 10, 50, 50, button);  // no handler of its own, but on top
  Entity* deeper = box("holder", 0, 0, 50, 50, icon);
  image("glyph", 0, 0, 50, 50, deeper);
  down(1, 20, 20);
  up(1, 20, 20);
  EXPECT_EQ(takeLog(), (Log{"button down 1", "button up 1", "button click 1", "button exit 1"}));
}

TEST_F(UiRouting, DragsStartPastTheThresholdAndGoToTheDragHandler) {
  ui->dragThreshold = 8;
  record(image("pad", 0, 0, 400, 400));
  down(1, 100, 100);
  move(1, 105, 100);  // within the threshold: no drag yet
  move(1, 110, 100);
  move(1, 90, 100);
  up(1, 90, 100);
  EXPECT_EQ(takeLog(), (Log{"pad down 1", "pad begindrag 1", "pad drag 1", "pad drag 1", "pad up 1",
                            "pad click 1", "pad enddrag 1", "pad exit 1"}));
}

// A button inside a draggable list: a drag goes to the list, and the button lets go without a click.
TEST_F(UiRouting, DragFromAButtonInsideAListGoesToTheList) {
  Entity* list = image("list", 0, 0, 600, 300);
  record(list);
  Recorder* item = record(image("item", 10, 10, 100, 100, list));
  item->drags = false;
  down(1, 50, 50);
  move(1, 52, 50);
  move(1, 80, 50);
  move(1, 200, 50);  // off the item, still in the list
  up(1, 200, 50);
  EXPECT_EQ(takeLog(), (Log{"item down 1", "item up 1", "list begindrag 1", "list drag 1", "item exit 1",
                            "list enter 1", "list drag 1", "list enddrag 1", "list exit 1"}));
}

TEST_F(UiRouting, HiddenPanelTakesNoEventsAndLetsPointersThrough) {
  record(image("below", 0, 0, 1280, 720));
  Entity* panel = image("panel", 100, 100, 400, 400);
  auto* p = panel->addComponent<UiPanel>();
  record(image("ok", 10, 10, 100, 100, panel));

  // Hidden while pressed: neither up nor click reaches the button.
  down(1, 150, 150);
  p->hide();
  EXPECT_FALSE(p->shown());
  up(1, 150, 150);
  EXPECT_EQ(takeLog(), (Log{"ok down 1"}));

  // While hidden, a press falls through to what is below.
  down(1, 150, 150);
  up(1, 150, 150);
  EXPECT_EQ(takeLog(), (Log{"below down 1", "below up 1", "below click 1", "below exit 1"}));

  p->show();
  down(1, 150, 150);
  EXPECT_EQ(takeLog(), (Log{"ok down 1"}));
}

TEST_F(UiRouting, DisabledHandlerGetsNothingAndHandlersMayDestroyTheirElement) {
  Entity* a = image("a", 0, 0, 100, 100);
  Recorder* r = record(a);
  r->setEnabled(false);
  down(1, 50, 50);
  up(1, 50, 50);
  EXPECT_TRUE(takeLog().empty());

  r->setEnabled(true);
  struct Destroyer : Behaviour, UiPointerHandler {
    void OnPointerDown(const PointerEvent&) override { scene().destroy(&entity()); }
  };
  a->addComponent<Destroyer>();
  down(1, 50, 50);  // the recorder comes first on the entity, then the destroyer
  move(1, 55, 50);
  up(1, 55, 50);
  EXPECT_EQ(takeLog(), (Log{"a down 1"}));
  engine.frame(kFrame);  // the entity goes at the end of the frame
  down(1, 50, 50);
  up(1, 50, 50);
  EXPECT_TRUE(takeLog().empty());
}

TEST_F(UiRouting, RepeatedDownWithoutUpEndsTheFirstPress) {
  record(image("a", 0, 0, 100, 100));
  record(image("b", 200, 0, 100, 100));
  down(1, 50, 50);
  down(1, 250, 50);
  EXPECT_EQ(takeLog(), (Log{"a down 1", "a up 1", "a exit 1", "b down 1"}));
  up(7, 0, 0);  // never went down
  move(7, 0, 0);
  EXPECT_TRUE(takeLog().empty());
}

// Through the real frame: the input's events of the frame reach the interface, also while paused.
TEST_F(UiRouting, InputEventsAreRoutedEveryFrameEvenAtTimeScaleZero) {
  record(image("a", 0, 0, 100, 100));
  Input& in = Input::instance();
  engine.beginFrameHook = [&] { in.beginFrame(); };
  Time::setTimeScale(0);
  engine.frame(kFrame);
  const Vec2 s = ui->canvas().canvasToScreen({50, 50});
  in.pushPointer({PointerEvent::Phase::Down, 3, s.x, s.y});  // arrives during the frame's polling
  engine.beginFrameHook = [] {};
  engine.frame(kFrame);
  EXPECT_EQ(takeLog(), (Log{"a down 3"}));
  engine.beginFrameHook = [&] {
    in.beginFrame();
    in.reset();  // focus lost: the held pointer is released
  };
  engine.frame(kFrame);
  EXPECT_EQ(takeLog(), (Log{"a up 3", "a click 3", "a exit 3"}));
  in.beginFrame();
  Time::setTimeScale(1);
}

}  // namespace
}  // namespace eng
