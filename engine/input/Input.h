#pragma once
#include <SDL.h>

#include <array>
#include <unordered_map>
#include <vector>

#include "engine/input/PadMap.h"
#include "engine/input/PointerEvent.h"

namespace eng {

// Per-frame input state, fed by the platform driver: beginFrame() once at the start of every frame,
// then handleEvent() for each SDL event of that frame. Keys are SDL scancodes. A gamepad (through
// SDL's game-controller mapping) is offered as the same keys as the keyboard, so the game reads one
// set of actions whatever the device.
class Input {
 public:
  static Input& instance();

  void beginFrame();
  void handleEvent(const SDL_Event& event);

  bool key(SDL_Scancode sc) const;      // held
  bool keyDown(SDL_Scancode sc) const;  // went down this frame
  bool keyUp(SDL_Scancode sc) const;    // went up this frame

  // Pointer changes of this frame in window pixels: mouse as pointer 0, fingers from 1 up.
  const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
  // Whether a pointer is pressed right now (the mouse's left button, or a finger on the screen).
  bool pointerHeld(int pointerId) const { return pointerPos_.count(pointerId) != 0; }

  // Synthetic input for scripted play and tests; counts exactly like the real thing.
  void pressKey(SDL_Scancode sc);
  void releaseKey(SDL_Scancode sc);
  void pushPointer(PointerEvent e);

  // Releases every held key and pointer (scene switch, focus lost): each reports its up in the
  // current frame, so whoever acted on the press lets go, and nothing stays held afterwards.
  void reset();

  // The gamepad table; a change applies to the next press (a held control releases what it pressed).
  PadMap& padMap() { return padMap_; }
  // Window size in pixels, for turning normalized finger positions into pixels. The driver need not
  // call this: size-change events and the finger's own window are used when known.
  void setWindowSize(int w, int h);
  // With a renderer logical size (SDL_RenderSetLogicalSize) SDL reports the mouse in logical pixels
  // and fingers normalized over the logical view; telling Input makes fingers follow the mouse.
  // (0, 0) goes back to window pixels.
  void setLogicalSize(int w, int h);
  // Width and height of the space pointer positions are in: the logical size if set, else the window.
  float pointerSpaceWidth() const { return static_cast<float>(logicalW_ > 0 ? logicalW_ : windowW_); }
  float pointerSpaceHeight() const { return static_cast<float>(logicalH_ > 0 ? logicalH_ : windowH_); }
  // Closes the game controllers opened on device-added events; call before SDL_Quit.
  void closeControllers();
  int controllerCount() const { return static_cast<int>(controllers_.size()); }

 private:
  enum Source : unsigned char { Keyboard = 1, Pad = 2 };

  std::array<unsigned char, SDL_NUM_SCANCODES> held_{};
  std::array<unsigned char, SDL_NUM_SCANCODES> down_{};
  std::array<unsigned char, SDL_NUM_SCANCODES> up_{};
  std::vector<PointerEvent> pointerEvents_;
  std::unordered_map<long long, int> fingerIds_;  // SDL finger id -> our pointer id
  int nextFingerId_ = 1;                          // restarts at 1 whenever no finger is down
  int windowW_ = 1, windowH_ = 1;
  int logicalW_ = 0, logicalH_ = 0;
  // Gamepad buttons/axes currently mapped to keys, so a release undoes exactly what a press did.
  std::unordered_map<int, SDL_Scancode> padHeld_;

  // Which sources hold each key (Source bits) and how many pad controls hold it.
  std::array<unsigned char, SDL_NUM_SCANCODES> sources_{};
  std::array<unsigned char, SDL_NUM_SCANCODES> padCount_{};
  std::unordered_map<int, PointerEvent> pointerPos_;          // last position of each held pointer
  std::unordered_map<int, SDL_GameController*> controllers_;  // by joystick instance id
  PadMap padMap_ = PadMap::standard();
  bool windowSizeKnown_ = false;

  void sourceChanged(SDL_Scancode sc, unsigned char before);
  void keyboardPress(SDL_Scancode sc, bool down);
  void padControl(int instance, int control, SDL_Scancode mapped, bool down);
  void releasePad(int instance);
  void pointer(PointerEvent::Phase phase, int id, float x, float y);
  void fingerToPixels(const SDL_TouchFingerEvent& f, float& x, float& y);
  int allocateFingerId();
};

}  // namespace eng
