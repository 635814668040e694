#pragma once
#include <SDL.h>

#include <array>

namespace eng {

// Which key each gamepad control stands for (SDL_SCANCODE_UNKNOWN: unbound). Controls come through
// SDL's game-controller mapping, so the names are those of a standard pad.
struct PadMap {
  std::array<SDL_Scancode, SDL_CONTROLLER_BUTTON_MAX> buttons{};
  // Two entries per axis: [2 * axis] for the negative direction, [2 * axis + 1] for the positive.
  std::array<SDL_Scancode, 2 * SDL_CONTROLLER_AXIS_MAX> axes{};
  // Fraction of the full stick travel below which an axis counts as centred.
  float deadZone = 0.5f;

  // D-pad and left stick -> arrows, A -> Space, X and B -> Z, Start -> Escape.
  static PadMap standard();
  void bindButton(SDL_GameControllerButton b, SDL_Scancode sc) { buttons[b] = sc; }
  void bindAxis(SDL_GameControllerAxis a, bool positive, SDL_Scancode sc) {
    axes[2 * a + (positive ? 1 : 0)] = sc;
  }
};

}  // namespace eng
