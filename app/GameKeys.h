#pragma once
#include <SDL.h>

#include <span>

// The keyboard keys the game answers to, by the names that --help shows and --script uses.
struct GameKey {
  const char* name;
  SDL_Scancode code;
  const char* does;
};

inline std::span<const GameKey> gameKeys() {
  static constexpr GameKey keys[] = {
      {"Left", SDL_SCANCODE_LEFT, "walk left"},
      {"Right", SDL_SCANCODE_RIGHT, "walk right"},
      {"Down", SDL_SCANCODE_DOWN, "squat"},
      {"Space", SDL_SCANCODE_SPACE, "jump (hold it to jump higher)"},
      {"Z", SDL_SCANCODE_Z, "run while held; when powered up, throw"},
      {"Escape", SDL_SCANCODE_ESCAPE, "pause and resume"},
  };
  return keys;
}
