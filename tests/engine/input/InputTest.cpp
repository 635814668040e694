/*
 * Tests how SDL events become key states and pointer events. The helpers build single SDL events,
 * which the tests feed to a local Input through handleEvent, mostly without starting SDL. A test
 * calls beginFrame to open a frame: it clears the down and up marks and the pointer list, while
 * held keys and pointers carry over. Keyboard, pad buttons and stick all end in the same key
 * table, so many tests check what happens when several sources meet on one key. The tests that use
 * SDL's own queue or devices start and quit SDL themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"

namespace eng {
namespace {

using Phase = PointerEvent::Phase;

// Zeroing the event first leaves the fields a test does not care about at a known value.
SDL_Event keyEvent(Uint32 type, SDL_Scancode sc, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = sc;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// The instance tells pads apart; holds are tracked for each instance and button.
SDL_Event padButton(int instance, SDL_GameControllerButton b, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = instance;
  e.cbutton.button = static_cast<Uint8>(b);
  return e;
}

SDL_Event padAxis(int instance, SDL_GameControllerAxis a, float fraction) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = instance;
  e.caxis.axis = static_cast<Uint8>(a);
  // Full deflection maps to 32767 either way, so -1.0 gives -32767 and stays within Sint16.
  e.caxis.value = static_cast<Sint16>(fraction * 32767.0f);
  return e;
}

// A which of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks events that SDL derived from
// a touch.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// For a size change the two data fields carry width and height; a focus event leaves them 0.
SDL_Event windowEvent(Uint8 what, int w = 0, int h = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

struct Ev {
  Phase phase;
  int id;
  float x, y;
};

// Compares the frame's whole list in order, so an extra or missing event fails too.
void expectEvents(const Input& in, const std::vector<Ev>& want) {
  const auto& got = in.pointerEvents();
  // A failed size check leaves this helper at once, which keeps the loop below from indexing past
  // the end.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].phase, want[i].phase);
    EXPECT_EQ(got[i].pointerId, want[i].id);
    EXPECT_FLOAT_EQ(got[i].x, want[i].x);
    EXPECT_FLOAT_EQ(got[i].y, want[i].y);
  }
}

// Held / went down / went up, for one key.
void expectKey(const Input& in, SDL_Scancode sc, bool held, bool down, bool up) {
  EXPECT_EQ(in.key(sc), held) << SDL_GetScancodeName(sc);
  EXPECT_EQ(in.keyDown(sc), down) << SDL_GetScancodeName(sc);
  EXPECT_EQ(in.keyUp(sc), up) << SDL_GetScancodeName(sc);
}

TEST(InputKeys, DownHeldUpAcrossFramesAndRepeatsIgnored) {
  Input in;
  // Starts the frame before any event; calling it after handleEvent would wipe the down mark that
  // the next line checks.
  in.beginFrame();
  in.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  expectKey(in, SDL_SCANCODE_SPACE, true, true, false);
  expectKey(in, SDL_SCANCODE_Z, false, false, false);

  in.beginFrame();
  in.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, true));  // auto-repeat
  // The repeat leaves the key held but must not count as a new press.
  expectKey(in, SDL_SCANCODE_SPACE, true, false, false);

  in.beginFrame();
  in.handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE));
  expectKey(in, SDL_SCANCODE_SPACE, false, false, true);

  in.beginFrame();
  expectKey(in, SDL_SCANCODE_SPACE, false, false, false);
}

TEST(InputKeys, TapWithinOneFrameReportsBothDownAndUp) {
  Input in;
  in.beginFrame();
  in.pressKey(SDL_SCANCODE_Z);
  in.releaseKey(SDL_SCANCODE_Z);
  // The down and up marks are kept apart from the held state, so a tap that is over before the
  // frame is read still shows.
  expectKey(in, SDL_SCANCODE_Z, false, true, true);
}

TEST(InputKeys, OutOfRangeScancodesAreIgnored) {
  Input in;
  in.beginFrame();
  // Scancodes index a table, so values past its end, negative ones and UNKNOWN have to be turned
  // away both when pressing and when asking.
  in.pressKey(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES + 5));
  in.pressKey(SDL_SCANCODE_UNKNOWN);
  EXPECT_FALSE(in.key(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES + 5)));
  EXPECT_FALSE(in.keyDown(static_cast<SDL_Scancode>(-3)));
  EXPECT_FALSE(in.key(SDL_SCANCODE_UNKNOWN));
}

TEST(InputKeys, SyntheticAndRealEventsGoThroughTheSdlQueue) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_Event e = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // value on error.
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  Input in;
  in.beginFrame();
  SDL_Event got;
  while (SDL_PollEvent(&got)) in.handleEvent(got);
  expectKey(in, SDL_SCANCODE_LEFT, true, true, false);
  SDL_Quit();
}

struct PadCase {
  SDL_GameControllerButton button;
  SDL_Scancode key;
};

TEST(InputPad, StandardButtonsActAsKeys) {
  const PadCase cases[] = {
      {SDL_CONTROLLER_BUTTON_A, SDL_SCANCODE_SPACE},
      {SDL_CONTROLLER_BUTTON_X, SDL_SCANCODE_Z},
      {SDL_CONTROLLER_BUTTON_B, SDL_SCANCODE_Z},
      {SDL_CONTROLLER_BUTTON_START, SDL_SCANCODE_ESCAPE},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_SCANCODE_LEFT},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_SCANCODE_RIGHT},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_SCANCODE_UP},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_SCANCODE_DOWN},
  };
  for (const PadCase& c : cases) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
    // A fresh Input for each case keeps a held key from leaking into the next one.
    Input in;
    in.beginFrame();
    in.handleEvent(padButton(3, c.button, true));
    expectKey(in, c.key, true, true, false);
    in.beginFrame();
    // No event arrives in this frame: a pad button stays held until its release comes.
    expectKey(in, c.key, true, false, false);
    in.handleEvent(padButton(3, c.button, false));
    expectKey(in, c.key, false, false, true);
  }
}

TEST(InputPad, UnboundButtonsPressNothing) {
  Input in;
  in.beginFrame();
  in.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_Y, true));
  in.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true));
  SDL_Event bad = padButton(0, SDL_CONTROLLER_BUTTON_A, true);
  // The event field is a Uint8 and can hold numbers with no button behind them, so it must be
  // checked before it is used as an index.
  bad.cbutton.button = 200;  // beyond the table
  in.handleEvent(bad);
  // Scans the whole key table from 1, as 0 is SDL_SCANCODE_UNKNOWN; ASSERT stops at the first
  // stray key.
  for (int sc = 1; sc < SDL_NUM_SCANCODES; ++sc) ASSERT_FALSE(in.key(static_cast<SDL_Scancode>(sc))) << sc;
}

// A key held by several sources (keyboard, two pad buttons) stays held until the last lets go, and
// reports one down and one up.
TEST(InputPad, KeyHeldBySeveralSourcesReleasesWithTheLast) {
  Input in;
  in.beginFrame();
  in.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_X, true));
  in.beginFrame();
  in.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_B, true));
  in.pressKey(SDL_SCANCODE_Z);
  // Three sources hold Z now, but the down mark belonged to the first press, one frame earlier.
  expectKey(in, SDL_SCANCODE_Z, true, false, false);

  in.beginFrame();
  in.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_X, false));
  in.releaseKey(SDL_SCANCODE_Z);
  // Two of the three have let go, so there is no up mark yet.
  expectKey(in, SDL_SCANCODE_Z, true, false, false);
  in.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_B, false));
  expectKey(in, SDL_SCANCODE_Z, false, false, true);
}

TEST(InputPad, TwoPadsHoldTheSameKeyIndependently) {
  Input in;
  in.beginFrame();
  in.handleEvent(padButton(1, SDL_CONTROLLER_BUTTON_A, true));
  in.handleEvent(padButton(2, SDL_CONTROLLER_BUTTON_A, true));
  in.handleEvent(padButton(1, SDL_CONTROLLER_BUTTON_A, false));
  // The same button on both pads maps to the same key; a single flag for each key would already
  // have been cleared by pad 1.
  EXPECT_TRUE(in.key(SDL_SCANCODE_SPACE));
  in.handleEvent(padButton(2, SDL_CONTROLLER_BUTTON_A, false));
  EXPECT_FALSE(in.key(SDL_SCANCODE_SPACE));
}

struct AxisCase {
  SDL_GameControllerAxis axis;
  float value;
  SDL_Scancode pressed;  // SDL_SCANCODE_UNKNOWN: none
};

TEST(InputPad, LeftStickBeyondTheDeadZoneActsAsArrows) {
  // The default dead zone lies between 0.45, which presses nothing, and 0.6, which does. The right
  // stick and the trigger are listed to show that they press no arrow.
  const AxisCase cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 0.0f, SDL_SCANCODE_UNKNOWN},
      {SDL_CONTROLLER_AXIS_LEFTX, 0.45f, SDL_SCANCODE_UNKNOWN},
      {SDL_CONTROLLER_AXIS_LEFTX, -0.45f, SDL_SCANCODE_UNKNOWN},
      {SDL_CONTROLLER_AXIS_LEFTX, 0.6f, SDL_SCANCODE_RIGHT},
      {SDL_CONTROLLER_AXIS_LEFTX, 1.0f, SDL_SCANCODE_RIGHT},
      {SDL_CONTROLLER_AXIS_LEFTX, -0.6f, SDL_SCANCODE_LEFT},
      {SDL_CONTROLLER_AXIS_LEFTX, -1.0f, SDL_SCANCODE_LEFT},
      {SDL_CONTROLLER_AXIS_LEFTY, -0.8f, SDL_SCANCODE_UP},  // SDL's y grows downwards
      {SDL_CONTROLLER_AXIS_LEFTY, 0.8f, SDL_SCANCODE_DOWN},
      {SDL_CONTROLLER_AXIS_RIGHTX, 1.0f, SDL_SCANCODE_UNKNOWN},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f, SDL_SCANCODE_UNKNOWN},
  };
  const SDL_Scancode arrows[] = {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN};
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(std::string(SDL_GameControllerGetStringForAxis(c.axis)) + " " + std::to_string(c.value));
    Input in;
    in.beginFrame();
    in.handleEvent(padAxis(0, c.axis, c.value));
    // Checks all four arrows each time, so a wrong extra press fails too; with UNKNOWN expected,
    // none of them matches.
    for (SDL_Scancode a : arrows) expectKey(in, a, a == c.pressed, a == c.pressed, false);
  }
}

TEST(InputPad, StickSwingingThroughCentreSwapsArrowsAndRepeatedMotionHoldsOne) {
  Input in;
  in.beginFrame();
  in.handleEvent(padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 0.9f));
  in.beginFrame();
  in.handleEvent(padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 0.7f));  // still right: no second down
  expectKey(in, SDL_SCANCODE_RIGHT, true, false, false);
  // One motion event has to do both halves, releasing right and pressing left, since no event at
  // the centre comes between.
  in.handleEvent(padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, -0.9f));
  expectKey(in, SDL_SCANCODE_RIGHT, false, false, true);
  expectKey(in, SDL_SCANCODE_LEFT, true, true, false);
  in.beginFrame();
  // Coming back inside the dead zone releases the arrow; the stick need not reach exact zero.
  in.handleEvent(padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, -0.2f));
  expectKey(in, SDL_SCANCODE_LEFT, false, false, true);
}

// The stick and the d-pad press the same arrow; letting the stick go must not lift the d-pad.
TEST(InputPad, StickAndDpadShareAnArrow) {
  Input in;
  in.beginFrame();
  in.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
  in.handleEvent(padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 1.0f));
  // The button's hold and the stick's hold on the right arrow are separate, so centring the stick
  // ends just its own.
  in.handleEvent(padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 0.0f));
  EXPECT_TRUE(in.key(SDL_SCANCODE_RIGHT));
  in.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false));
  EXPECT_FALSE(in.key(SDL_SCANCODE_RIGHT));
}

TEST(InputPad, RebindingWhileHeldReleasesWhatThePressPressed) {
  Input in;
  in.beginFrame();
  in.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_A, true));
  // The map changes between press and release. The release must go to the key recorded at the
  // press, otherwise SPACE would stay held for good.
  in.padMap().bindButton(SDL_CONTROLLER_BUTTON_A, SDL_SCANCODE_RETURN);
  in.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_A, false));
  EXPECT_FALSE(in.key(SDL_SCANCODE_SPACE));
  EXPECT_TRUE(in.keyUp(SDL_SCANCODE_SPACE));
  in.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_A, true));
  EXPECT_TRUE(in.key(SDL_SCANCODE_RETURN));
}

TEST(InputPad, DeadZoneIsAdjustable) {
  Input in;
  in.padMap().deadZone = 0.2f;
  in.beginFrame();
  // 0.3 is less than the 0.45 that presses nothing by default, so this passes only if the new
  // limit is used.
  in.handleEvent(padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 0.3f));
  EXPECT_TRUE(in.key(SDL_SCANCODE_RIGHT));
}

TEST(InputPad, RemovedControllerReleasesOnlyItsKeys) {
  Input in;
  in.beginFrame();
  in.handleEvent(padButton(7, SDL_CONTROLLER_BUTTON_A, true));
  in.handleEvent(padAxis(7, SDL_CONTROLLER_AXIS_LEFTX, -1.0f));
  in.handleEvent(padButton(8, SDL_CONTROLLER_BUTTON_START, true));
  in.beginFrame();
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // For a removal SDL puts the instance id here, the same number that the button and axis events
  // carry.
  removed.cdevice.which = 7;
  in.handleEvent(removed);
  expectKey(in, SDL_SCANCODE_SPACE, false, false, true);
  expectKey(in, SDL_SCANCODE_LEFT, false, false, true);
  // Pad 8 is untouched, and its key was pressed in the frame before, so it is held without a new
  // down mark.
  expectKey(in, SDL_SCANCODE_ESCAPE, true, false, false);
  // A late button-up from the removed pad changes nothing.
  in.handleEvent(padButton(7, SDL_CONTROLLER_BUTTON_A, false));
  EXPECT_FALSE(in.key(SDL_SCANCODE_SPACE));
}

TEST(InputPad, AddedDeviceThatCannotBeOpenedIsSkipped) {
  ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  Input in;
  SDL_Event added{};
  added.type = SDL_CONTROLLERDEVICEADDED;
  // For an added device this field is a device index, not an instance id.
  added.cdevice.which = 42;  // no such device index
  in.handleEvent(added);
  EXPECT_EQ(in.controllerCount(), 0);
  SDL_Quit();
}

// A virtual controller through SDL's real game-controller path: device added -> opened, button and
// stick -> keys, removal -> released.
TEST(InputPad, VirtualControllerEndToEnd) {
  ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "test pad";
  // Returns a device index, or a negative number on failure; the detach below takes the same
  // index.
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();

  Input in;
  auto pump = [&] {
    // Reads the virtual pad's state and queues the changes as events; without it the poll loop
    // could find no new input.
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) in.handleEvent(e);
  };
  in.beginFrame();
  // The first pump delivers the device-added event, on which Input opens the controller.
  pump();
  ASSERT_EQ(in.controllerCount(), 1);

  SDL_Joystick* js = SDL_JoystickFromPlayerIndex(0);
  // Fallback for when no player index was assigned: goes from device index to instance id to the
  // open joystick.
  if (!js) js = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(js, nullptr) << SDL_GetError();
  // The virtual pad's generated mapping numbers its buttons and axes as SDL's controller enums.
  in.beginFrame();
  ASSERT_EQ(SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED), 0) << SDL_GetError();
  // 30000 of 32767 is about 0.92, well beyond the dead zone.
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, 30000), 0) << SDL_GetError();
  pump();
  expectKey(in, SDL_SCANCODE_SPACE, true, true, false);
  expectKey(in, SDL_SCANCODE_RIGHT, true, true, false);

  in.beginFrame();
  SDL_JoystickDetachVirtual(index);
  pump();
  EXPECT_EQ(in.controllerCount(), 0);
  expectKey(in, SDL_SCANCODE_SPACE, false, false, true);
  expectKey(in, SDL_SCANCODE_RIGHT, false, false, true);
  // Controllers have to be closed before SDL_Quit shuts down the subsystem that owns their
  // handles.
  in.closeControllers();
  SDL_Quit();
}

TEST(InputPointer, MouseIsPointerZeroWhileTheLeftButtonIsDown) {
  Input in;
  in.beginFrame();
  in.handleEvent(mouseMotion(5, 5));  // hovering: not a pointer event
  // The right button makes no pointer, so the motion that counts is the one after the left button
  // goes down.
  in.handleEvent(mouseButton(true, 5, 5, SDL_BUTTON_RIGHT));
  in.handleEvent(mouseButton(true, 10, 20));
  in.handleEvent(mouseMotion(12, 24));
  expectEvents(in, {{Phase::Down, 0, 10, 20}, {Phase::Move, 0, 12, 24}});
  EXPECT_TRUE(in.pointerHeld(0));

  in.beginFrame();
  in.handleEvent(mouseButton(false, 13, 25));
  // Up is reported only for a pointer that is held, so the list below has a single entry.
  in.handleEvent(mouseButton(false, 13, 25));  // a second up without a down
  in.handleEvent(mouseMotion(30, 30));
  expectEvents(in, {{Phase::Up, 0, 13, 25}});
  EXPECT_FALSE(in.pointerHeld(0));
}

TEST(InputPointer, MouseEventsSynthesisedFromTouchAreIgnored) {
  Input in;
  in.setWindowSize(100, 100);
  in.beginFrame();
  in.handleEvent(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
  in.handleEvent(mouseButton(true, 50, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  in.handleEvent(mouseMotion(51, 50, SDL_TOUCH_MOUSEID));
  // One touch gives one pointer. The first finger is number 1, as 0 belongs to the mouse.
  expectEvents(in, {{Phase::Down, 1, 50, 50}});
}

TEST(InputPointer, FingersAreScaledToWindowPixelsWithTheirOwnIds) {
  Input in;
  // The size must be known before the fingers arrive, because it is what their fractions are
  // multiplied by.
  in.handleEvent(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 400));
  in.beginFrame();
  in.handleEvent(finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f));
  in.handleEvent(finger(SDL_FINGERDOWN, 1002, 1.0f, 0.0f));
  in.handleEvent(finger(SDL_FINGERMOTION, 1001, 0.5f, 0.5f));
  in.handleEvent(finger(SDL_FINGERUP, 1002, 0.75f, 0.25f));
  // With an 800 x 400 window, (0.25, 0.5) becomes (200, 200) and the lift at (0.75, 0.25) becomes
  // (600, 100).
  expectEvents(in, {{Phase::Down, 1, 200, 200},
                    {Phase::Down, 2, 800, 0},
                    {Phase::Move, 1, 400, 200},
                    {Phase::Up, 2, 600, 100}});
  EXPECT_TRUE(in.pointerHeld(1));
  EXPECT_FALSE(in.pointerHeld(2));
}

TEST(InputPointer, FingerIdsRestartOnlyWhenNoFingerIsDown) {
  Input in;
  in.setWindowSize(10, 10);
  in.beginFrame();
  in.handleEvent(finger(SDL_FINGERDOWN, 50, 0, 0));  // 1
  in.handleEvent(finger(SDL_FINGERDOWN, 51, 0, 0));  // 2
  in.handleEvent(finger(SDL_FINGERUP, 50, 0, 0));
  in.handleEvent(finger(SDL_FINGERDOWN, 52, 0, 0));  // 3: 2 is still down, never reuse a live id
  in.handleEvent(finger(SDL_FINGERUP, 51, 0, 0));
  in.handleEvent(finger(SDL_FINGERUP, 52, 0, 0));
  in.handleEvent(finger(SDL_FINGERDOWN, 53, 0, 0));  // all lifted: 1 again
  std::vector<int> downs;
  // Collects the ids of the downs alone; the lifts are there to free fingers in a set order.
  for (auto& e : in.pointerEvents())
    if (e.phase == Phase::Down) downs.push_back(e.pointerId);
  EXPECT_EQ(downs, (std::vector<int>{1, 2, 3, 1}));
}

TEST(InputPointer, StrayAndRepeatedFingerEvents) {
  Input in;
  in.setWindowSize(10, 10);
  in.beginFrame();
  in.handleEvent(finger(SDL_FINGERMOTION, 77, 0.1f, 0.1f));  // never went down
  in.handleEvent(finger(SDL_FINGERUP, 77, 0.1f, 0.1f));
  in.handleEvent(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
  in.handleEvent(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));  // its up was lost: close the first
  // The closing up is placed at the new touch, 0.5 x 10 = 5. With no finger left down after it,
  // the new one gets id 1 again.
  expectEvents(in, {{Phase::Down, 1, 1, 1}, {Phase::Up, 1, 5, 5}, {Phase::Down, 1, 5, 5}});
}

TEST(InputPointer, LogicalSizeScalesFingersLikeTheMouse) {
  Input in;
  in.setWindowSize(1600, 900);
  in.setLogicalSize(774, 448);
  in.beginFrame();
  in.handleEvent(finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f));
  // The logical size wins over the window size: 0.5 x 774 = 387 and 0.25 x 448 = 112.
  expectEvents(in, {{Phase::Down, 1, 387, 112}});
  EXPECT_FLOAT_EQ(in.pointerSpaceWidth(), 774);
  // A size of 0 x 0 switches logical scaling off, and the window's 1600 applies again.
  in.setLogicalSize(0, 0);
  EXPECT_FLOAT_EQ(in.pointerSpaceWidth(), 1600);
}

TEST(InputPointer, SyntheticPointersCountAsHeld) {
  Input in;
  in.beginFrame();
  // Takes a finished pointer event with its id and position as given, yet keeps the held state in
  // step as real input does.
  in.pushPointer({Phase::Down, 4, 1, 2});
  EXPECT_TRUE(in.pointerHeld(4));
  in.pushPointer({Phase::Up, 4, 1, 2});
  EXPECT_FALSE(in.pointerHeld(4));
  expectEvents(in, {{Phase::Down, 4, 1, 2}, {Phase::Up, 4, 1, 2}});
}

TEST(InputReset, ReleasesEverythingWithUpsInTheSameFrame) {
  Input in;
  in.setWindowSize(100, 100);
  in.beginFrame();
  in.pressKey(SDL_SCANCODE_RIGHT);
  in.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_A, true));
  in.handleEvent(mouseButton(true, 3, 4));
  in.handleEvent(finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f));
  // Moves the finger from x 50 to x 60, so the up below shows whether the last position is
  // remembered.
  in.handleEvent(finger(SDL_FINGERMOTION, 11, 0.6f, 0.5f));

  // A new frame clears the marks from the presses, leaving just what reset itself produces.
  in.beginFrame();
  in.reset();
  expectKey(in, SDL_SCANCODE_RIGHT, false, false, true);
  expectKey(in, SDL_SCANCODE_SPACE, false, false, true);
  // The ups carry the last known positions, (3, 4) for the mouse and (60, 50) for the finger,
  // since no event supplies one.
  expectEvents(in, {{Phase::Up, 0, 3, 4}, {Phase::Up, 1, 60, 50}});

  // What was held before the reset is gone: its late releases and moves change nothing.
  in.beginFrame();
  in.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_A, false));
  in.handleEvent(finger(SDL_FINGERMOTION, 11, 0.7f, 0.5f));
  in.handleEvent(finger(SDL_FINGERUP, 11, 0.7f, 0.5f));
  in.handleEvent(mouseMotion(9, 9));
  // The late button release must not leave an up mark either, as the key was already reported up
  // in the frame before.
  expectKey(in, SDL_SCANCODE_SPACE, false, false, false);
  EXPECT_TRUE(in.pointerEvents().empty());
  // And it works as new afterwards.
  in.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_A, true));
  expectKey(in, SDL_SCANCODE_SPACE, true, true, false);
}

TEST(InputReset, LosingWindowFocusReleasesHeldKeys) {
  Input in;
  in.beginFrame();
  in.pressKey(SDL_SCANCODE_LEFT);
  in.beginFrame();
  // Once the focus is gone the real key-up may not reach this window, so the key would otherwise
  // stay held.
  in.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  expectKey(in, SDL_SCANCODE_LEFT, false, false, true);
}

}  // namespace
}  // namespace eng
