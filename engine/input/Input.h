#pragma once
#include <SDL.h>

#include <array>
#include <unordered_map>
#include <vector>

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

  // Synthetic input for scripted play and tests; counts exactly like the real thing.
  void pressKey(SDL_Scancode sc);
  void releaseKey(SDL_Scancode sc);
  void pushPointer(PointerEvent e);

  // Clears every held key and pointer (scene switch, focus lost).
  void reset();

 private:
  std::array<unsigned char, SDL_NUM_SCANCODES> held_{};
  std::array<unsigned char, SDL_NUM_SCANCODES> down_{};
  std::array<unsigned char, SDL_NUM_SCANCODES> up_{};
  std::vector<PointerEvent> pointerEvents_;
  std::unordered_map<long long, int> fingerIds_;  // SDL finger id -> our pointer id
  int nextFingerId_ = 1;
  int windowW_ = 1, windowH_ = 1;
  // Gamepad buttons/axes currently mapped to keys, so a release undoes exactly what a press did.
  std::unordered_map<int, SDL_Scancode> padHeld_;
  friend class InputTestAccess;
};

}  // namespace eng
