/*
 * Turns SDL events into held keys, per-frame key edges and a list of pointer changes. Keyboard and
 * gamepad both lead to sourceChanged(), which compares a key's source bits before and after, so a
 * key held by both devices goes up only when the last one lets go. Mouse and fingers both lead to
 * pushPointer(), which updates the table of held pointers along with the frame's list.
 * beginFrame() clears the edges and the list but not what is held, so it has to run before the
 * frame's events are handled.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Pad controls are keyed per controller: buttons 0..31, axis directions from 32.
constexpr int kAxisBase = 32;
// A control's key is instance * 64 + control, taken apart again with / and %. The positive
// direction of axis 2 is control 32 + 5 = 37, and on instance 1 its key is 101. The asserts keep
// buttons, axes and neighbouring pads from overlapping.
constexpr int kControlsPerPad = 64;
static_assert(SDL_CONTROLLER_BUTTON_MAX <= kAxisBase);
static_assert(kAxisBase + 2 * SDL_CONTROLLER_AXIS_MAX <= kControlsPerPad);

// Guards every lookup into the per-scancode arrays, which have SDL_NUM_SCANCODES entries.
bool validScancode(SDL_Scancode sc) { return sc > SDL_SCANCODE_UNKNOWN && sc < SDL_NUM_SCANCODES; }

}  // namespace

Input& Input::instance() {
  static Input in;
  return in;
}

void Input::beginFrame() {
  // A key pressed and released within one frame reports both keyDown() and keyUp(), though key()
  // is already false.
  down_.fill(0);
  up_.fill(0);
  pointerEvents_.clear();
}

bool Input::key(SDL_Scancode sc) const { return validScancode(sc) && held_[sc] != 0; }
bool Input::keyDown(SDL_Scancode sc) const { return validScancode(sc) && down_[sc] != 0; }
bool Input::keyUp(SDL_Scancode sc) const { return validScancode(sc) && up_[sc] != 0; }

// Expects a valid scancode and the bits as they were before the change. Example: keyboard held is
// 1, adding the pad makes 3, releasing the keyboard leaves 2; the up comes only when 2 becomes 0.
void Input::sourceChanged(SDL_Scancode sc, unsigned char before) {
  const bool was = before != 0, now = sources_[sc] != 0;
  if (!was && now) {
    held_[sc] = 1;
    down_[sc] = 1;
  } else if (was && !now) {
    held_[sc] = 0;
    up_[sc] = 1;
  }
}

void Input::keyboardPress(SDL_Scancode sc, bool down) {
  if (!validScancode(sc)) return;
  const unsigned char before = sources_[sc];
  if (down)
    sources_[sc] |= Keyboard;
  else
    sources_[sc] &= static_cast<unsigned char>(~Keyboard);
  sourceChanged(sc, before);
}

// Uses the same bit as the real keyboard, so a real release of that key also ends a scripted
// press.
void Input::pressKey(SDL_Scancode sc) { keyboardPress(sc, true); }
void Input::releaseKey(SDL_Scancode sc) { keyboardPress(sc, false); }

void Input::padControl(int instance, int control, SDL_Scancode mapped, bool down) {
  const int id = instance * kControlsPerPad + control;
  auto it = padHeld_.find(id);
  if (down) {
    // An axis past its dead zone sends a down with each motion event; only the first may count, or
    // the release would not balance it.
    if (it != padHeld_.end() || !validScancode(mapped)) return;
    padHeld_[id] = mapped;
    const unsigned char before = sources_[mapped];
    // Two controls may be mapped to one key: the count goes to 2, and the bit is cleared when the
    // second lets go.
    if (padCount_[mapped]++ == 0) sources_[mapped] |= Pad;
    sourceChanged(mapped, before);
  } else {
    if (it == padHeld_.end()) return;
    // The key stored at the press is released, not the mapped argument, so changing the table
    // during a hold cannot leave a key stuck.
    const SDL_Scancode sc = it->second;
    padHeld_.erase(it);
    const unsigned char before = sources_[sc];
    if (padCount_[sc] > 0 && --padCount_[sc] == 0) sources_[sc] &= static_cast<unsigned char>(~Pad);
    sourceChanged(sc, before);
  }
}

void Input::releasePad(int instance) {
  // Collected first because padControl() erases from padHeld_, which would invalidate the loop's
  // iterator.
  std::vector<int> controls;
  for (auto& [id, sc] : padHeld_)
    if (id / kControlsPerPad == instance) controls.push_back(id % kControlsPerPad);
  for (int c : controls) padControl(instance, c, SDL_SCANCODE_UNKNOWN, false);
}

void Input::pointer(PointerEvent::Phase phase, int id, float x, float y) {
  PointerEvent e;
  e.phase = phase;
  e.pointerId = id;
  e.x = x;
  e.y = y;
  pushPointer(e);
}

void Input::pushPointer(PointerEvent e) {
  // An up removes the pointer, so pointerHeld() is false at once; other phases store the position
  // that reset() later uses for its up.
  if (e.phase == PointerEvent::Phase::Up)
    pointerPos_.erase(e.pointerId);
  else
    pointerPos_[e.pointerId] = e;
  pointerEvents_.push_back(e);
}

void Input::setWindowSize(int w, int h) {
  // Keeps the last usable size, since a zero size would collapse all finger positions to 0.
  if (w <= 0 || h <= 0) return;
  windowW_ = w;
  windowH_ = h;
  windowSizeKnown_ = true;
}

void Input::setLogicalSize(int w, int h) {
  // Both are set or both are 0, which lets fingerToPixels() test the width alone.
  const bool on = w > 0 && h > 0;
  logicalW_ = on ? w : 0;
  logicalH_ = on ? h : 0;
}

void Input::fingerToPixels(const SDL_TouchFingerEvent& f, float& x, float& y) {
  if (logicalW_ > 0) {
    x = f.x * static_cast<float>(logicalW_);
    y = f.y * static_cast<float>(logicalH_);
    return;
  }
  if (!windowSizeKnown_) {
    // No size event seen yet: ask the finger's window (or the one with focus).
    SDL_Window* w = f.windowID ? SDL_GetWindowFromID(f.windowID) : nullptr;
    // If no window is found, the size stays at its initial 1 by 1 and the position stays
    // normalized.
    if (!w) w = SDL_GetKeyboardFocus();
    if (w) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(w, &ww, &wh);
      setWindowSize(ww, wh);
    }
  }
  x = f.x * static_cast<float>(windowW_);
  y = f.y * static_cast<float>(windowH_);
}

int Input::allocateFingerId() {
  // Ids keep rising while a finger is down: with 1 and 2 touching, lifting 1 and touching again
  // gives 3. Id 0 stays with the mouse.
  if (fingerIds_.empty()) nextFingerId_ = 1;
  return nextFingerId_++;
}

void Input::handleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) return;
      keyboardPress(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
      return;

    case SDL_MOUSEBUTTONDOWN:
      // Touches also arrive as synthesised mouse events; the finger events already carry them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      pointer(PointerEvent::Phase::Down, 0, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      return;
    case SDL_MOUSEBUTTONUP:
      // An up without a recorded press is dropped, as after reset() has already reported it.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !pointerHeld(0))
        return;
      pointer(PointerEvent::Phase::Up, 0, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      return;
    case SDL_MOUSEMOTION:
      // Hovering is not reported; moves count only while the button is held.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !pointerHeld(0)) return;
      pointer(PointerEvent::Phase::Move, 0, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      return;

    case SDL_FINGERDOWN: {
      float x, y;
      fingerToPixels(e.tfinger, x, y);
      auto it = fingerIds_.find(e.tfinger.fingerId);
      // A second down for a finger we think is down means we missed its up: end the old one first.
      if (it != fingerIds_.end()) {
        pointer(PointerEvent::Phase::Up, it->second, x, y);
        fingerIds_.erase(it);
      }
      const int id = allocateFingerId();
      fingerIds_[e.tfinger.fingerId] = id;
      pointer(PointerEvent::Phase::Down, id, x, y);
      return;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto it = fingerIds_.find(e.tfinger.fingerId);
      if (it == fingerIds_.end()) return;  // began before a reset: not ours any more
      float x, y;
      fingerToPixels(e.tfinger, x, y);
      const int id = it->second;
      if (e.type == SDL_FINGERUP) fingerIds_.erase(it);
      pointer(e.type == SDL_FINGERUP ? PointerEvent::Phase::Up : PointerEvent::Phase::Move, id, x, y);
      return;
    }

    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
        setWindowSize(e.window.data1, e.window.data2);
      // The ups of keys let go while another window has focus never reach us.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) reset();
      return;

    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
      if (!gc) {
        logLine(std::string("gamepad: cannot open controller: ") + SDL_GetError());
        return;
      }
      // An added event carries a device index, a removed event the instance id, so the table is
      // keyed by the latter.
      const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
      if (controllers_.count(instance)) {
        SDL_GameControllerClose(gc);  // already open: SDL counts opens, keep one
        return;
      }
      controllers_[instance] = gc;
      const char* name = SDL_GameControllerName(gc);
      logLine(std::string("gamepad: connected ") + (name ? name : "(unnamed)"));
      return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const int instance = e.cdevice.which;
      // Comes first so that keys held by the unplugged pad go up.
      releasePad(instance);
      auto it = controllers_.find(instance);
      if (it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        logLine("gamepad: disconnected");
      }
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int b = e.cbutton.button;
      if (b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) return;
      padControl(e.cbutton.which, b, padMap_.buttons[b], e.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const int a = e.caxis.axis;
      if (a < 0 || a >= SDL_CONTROLLER_AXIS_MAX) return;
      const float v = static_cast<float>(e.caxis.value) / 32767.0f;
      // The cap at 0.99 lets a fully pushed stick still register.
      const float dz = std::clamp(padMap_.deadZone, 0.0f, 0.99f);
      // Each axis acts as two controls, both updated on every motion. With a dead zone of 0.5, a
      // value of 20000 is about 0.61: the negative side is released before the positive one is
      // pressed.
      padControl(e.caxis.which, kAxisBase + 2 * a, padMap_.axes[2 * a], v < -dz);
      padControl(e.caxis.which, kAxisBase + 2 * a + 1, padMap_.axes[2 * a + 1], v > dz);
      return;
    }
    default:
      return;
  }
}

void Input::reset() {
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    if (held_[sc]) up_[sc] = 1;
    held_[sc] = 0;
    // A key still physically down stays up until it is pressed anew, since repeats are ignored.
    sources_[sc] = 0;
    padCount_[sc] = 0;
  }
  padHeld_.clear();
  // Copied because pushPointer() erases from pointerPos_; sorting makes the order of the ups
  // independent of the hash map.
  std::vector<PointerEvent> held;
  for (auto& [id, last] : pointerPos_) held.push_back(last);
  std::sort(held.begin(), held.end(),
            [](const PointerEvent& a, const PointerEvent& b) { return a.pointerId < b.pointerId; });
  for (PointerEvent p : held) {
    p.phase = PointerEvent::Phase::Up;
    pushPointer(p);
  }
  // Later motion and up events of these fingers find no entry and are ignored.
  fingerIds_.clear();
}

void Input::closeControllers() {
  for (auto& [instance, gc] : controllers_) {
    // Touches padHeld_ but not controllers_, so the loop over the controllers stays valid.
    releasePad(instance);
    SDL_GameControllerClose(gc);
  }
  controllers_.clear();
}

}  // namespace eng
