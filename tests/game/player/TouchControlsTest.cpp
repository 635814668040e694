/*
 * Plays the level through simulated fingers on the on-screen pad and buttons, and checks what the
 * player does in response. The fixture switches the interface on before the level starts.
 * startPlaying() then waits for play to begin and touches the screen once to bring the controls
 * up. From there a test turns a point on a control into screen coordinates with screenOf(), sends
 * down, move and up events there, and steps frames so that the player can react.
 */
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/player/ABButtonsController.h"
#include "game/player/DPadTouchController.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using Phase = eng::PointerEvent::Phase;

// The level with its interface, past the "Get Ready" overlay, with the on-screen controls shown.
class TouchControls : public PlayerFixture {
 protected:
  // Set by startPlaying() and null until then, so screenOf() can only be used after it.
  eng::UiSystem* ui = nullptr;

  void SetUp() override {
    PlayerFixture::SetUp();
    options.interface = true;
  }
  // The order matters: the viewport must be set before any screen position is worked out, and the
  // controls exist only after the finger has touched the screen.
  void startPlaying() {
    start();
    ui = eng::UiSystem::of(scene());
    ui->setViewport(0, 0, 1280, 720);
    ASSERT_GE(until([&] { return hub.gameStarted; }, 300), 0);
    settle();
    // A finger on the screen turns the controls on (a desktop starts without them).
    pointer(Phase::Down, {640, 20}, 9);
    frames(1);
    pointer(Phase::Up, {640, 20}, 9);
    frames(1);
    ASSERT_TRUE(scene().find("ControlsGUI"));
  }
  // Screen position of a point given in an element's own layout units (from its pivot).
  eng::Vec2 screenOf(const char* element, eng::Vec2 local) {
    eng::Entity* e = scene().find(element);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. A missing element records a failure and gives the point (0, 0).
    EXPECT_TRUE(e) << element;
    if (!e) return {};
    const eng::UiLayout l = e->getComponent<eng::UiRect>()->layout();
    return ui->canvas().canvasToScreen(l.toCanvas(local));
  }
  // Needs the controls in the scene, so call it after startPlaying().
  game::ABButtonsController& ab() {
    return *scene().find("ABButtons")->getComponent<game::ABButtonsController>();
  }
};

// The limit itself belongs to the squat: y = -80 squats, while y = -79.9 at the same x walks to
// the right.
TEST_F(TouchControls, ThePadSquatsFromEightyUnitsBelowItsCentreAndWalksAbove) {
  startPlaying();
  const std::string squat = player().squatFrames[0].array[0];
  pointer(Phase::Down, screenOf("DPad", {20, -80}));
  frames(1);
  EXPECT_EQ(player().shownSprite(), squat);
  EXPECT_FALSE(player().walkActivated);
  pointer(Phase::Up, screenOf("DPad", {20, -80}));
  frames(1);
  EXPECT_NE(player().shownSprite(), squat);  // lifting calls CancelWalk: the standing frame

  pointer(Phase::Down, screenOf("DPad", {20, -79.9f}));
  frames(1);
  EXPECT_TRUE(player().walkActivated);
  EXPECT_TRUE(player().walkRight);
  pointer(Phase::Up, screenOf("DPad", {20, -79.9f}));
  frames(1);
  EXPECT_FALSE(player().walkActivated);
}

TEST_F(TouchControls, TouchingThePadOnItsCentreLineWalksRightAndSlidingAcrossTurns) {
  startPlaying();
  pointer(Phase::Down, screenOf("DPad", {0, 10}));
  frames(5);
  EXPECT_TRUE(player().walkActivated);
  EXPECT_TRUE(player().walkRight);
  EXPECT_GT(body().velocity().x, 0.0f);
  // The finger is never lifted between the two points, so the turn has to come from the move event
  // alone.
  pointer(Phase::Move, screenOf("DPad", {-60, 10}));
  frames(3);
  EXPECT_FALSE(player().walkRight);
  EXPECT_TRUE(player().isFlipped());
  pointer(Phase::Up, screenOf("DPad", {-60, 10}));
  frames(1);
  EXPECT_FALSE(player().walkActivated);
}

TEST_F(TouchControls, ASquatDraggedSidewaysStaysASquat) {
  startPlaying();
  pointer(Phase::Down, screenOf("DPad", {0, -100}));
  frames(1);
  // x = 100 lies on the side that would walk right, but the touch began as a squat and keeps that
  // role until it is lifted.
  pointer(Phase::Move, screenOf("DPad", {100, -100}));
  frames(3);
  EXPECT_FALSE(player().walkActivated);
  EXPECT_EQ(player().shownSprite(), player().squatFrames[0].array[0]);
  pointer(Phase::Up, screenOf("DPad", {100, -100}));
  frames(1);
  EXPECT_EQ(player().shownSprite(), player().idleFrames[0].array[0]);
}

TEST_F(TouchControls, ButtonBJumpsOncePerPressAndKeepsClimbingWhileHeld) {
  startPlaying();
  const float y0 = pos().y;
  pointer(Phase::Down, screenOf("B_Button", {0, 0}));
  float top = y0;
  // Tracks the highest point, since the player may already be falling again when the 60 frames are
  // over.
  for (int i = 0; i < 60; ++i) {
    frames(1);
    top = std::max(top, pos().y);
  }
  EXPECT_GT(top - y0, 5.1f);  // the held boost took it up to the limit
  pointer(Phase::Up, screenOf("B_Button", {0, 0}));
  until([&] { return player().feetContact > 0; }, 200);
  frames(10);
  EXPECT_NEAR(pos().y, y0, 0.02f);  // no second jump without a second press
}

TEST_F(TouchControls, ButtonARunsOnFor0Point4SecondsAfterItsRelease) {
  startPlaying();
  pointer(Phase::Down, screenOf("A_Button", {0, 0}));
  frames(1);
  EXPECT_EQ(player().moveVelocity, player().moveVelocityFast);
  pointer(Phase::Up, screenOf("A_Button", {0, 0}));
  frames(1);
  // About 0.37 s after the release the run must still hold; the next 0.1 s passes the 0.4 s mark
  // and ends it.
  runFor(0.35);
  EXPECT_EQ(player().moveVelocity, player().moveVelocityFast);
  runFor(0.1);
  EXPECT_EQ(player().moveVelocity, player().moveVelocitySlow);
  // Two taps within 0.4 s: no drop to walking speed in between.
  pointer(Phase::Down, screenOf("A_Button", {0, 0}));
  frames(1);
  pointer(Phase::Up, screenOf("A_Button", {0, 0}));
  runFor(0.3);
  pointer(Phase::Down, screenOf("A_Button", {0, 0}));
  // The second tap comes 0.3 s after the first release, whose delay would run out about 0.1 s into
  // this loop. Checking 30 frames, half a second, shows that the new press cancels that pending
  // slowdown.
  for (int i = 0; i < 30; ++i) {
    frames(1);
    ASSERT_EQ(player().moveVelocity, player().moveVelocityFast) << "frame " << i;
  }
  pointer(Phase::Up, screenOf("A_Button", {0, 0}));
  frames(1);
}

TEST_F(TouchControls, SlidingFromAToBJumpsAndEndsTheRunLater) {
  startPlaying();
  pointer(Phase::Down, screenOf("A_Button", {0, 0}));
  frames(1);
  // Sliding off A counts as its release and arriving on B as a press, so the jump starts at once
  // while the run lasts its usual 0.4 s more.
  pointer(Phase::Move, screenOf("B_Button", {0, 0}));
  frames(2);
  EXPECT_TRUE(ab().B_Clicked);
  EXPECT_GT(body().velocity().y, 0.0f);  // jumped
  EXPECT_EQ(player().moveVelocity, player().moveVelocityFast);
  runFor(0.45);
  EXPECT_EQ(player().moveVelocity, player().moveVelocitySlow);
  pointer(Phase::Up, screenOf("B_Button", {0, 0}));
  frames(1);
  EXPECT_FALSE(ab().Clicked);
}

TEST_F(TouchControls, TheControlsAreHalfTransparentAndHiddenOnADesktopUntilAsked) {
  // Uses start() instead of startPlaying(), whose touch would already have shown the controls.
  start();
  ASSERT_GE(until([&] { return hub.gameStarted; }, 300), 0);
  EXPECT_FALSE(scene().find("ControlsGUI"));  // no touch screen here, no finger yet
  hub.gameMenusController->ToggleOnScreenControls();
  ASSERT_TRUE(scene().find("ControlsGUI"));
  EXPECT_FLOAT_EQ(scene().find("DPad")->getComponent<eng::UiImage>()->color().a, 0.5f);
  EXPECT_FLOAT_EQ(scene().find("A_Button")->getComponent<eng::UiImage>()->color().a, 0.5f);
  hub.gameMenusController->ToggleOnScreenControls();
  EXPECT_FALSE(scene().find("ControlsGUI"));
}

}  // namespace
