#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/bot/BotTypes.h"

namespace bot {

// The short input macros the search is made of: a direction (or none), running or not, and what the
// jump key does (nothing, a short tap, a held jump), or a squat, or a throw. Each gives the keys of
// every frame, starting from the keys the previous macro left held.
struct Macro {
  enum class Jump : uint8_t { None, Tap, Hold };
  int8_t dir = 0;  // -1 left, 0 none, 1 right
  bool run = false;
  Jump jump = Jump::None;
  bool squat = false;
  bool shoot = false;
};

// The keys of each of `frames` frames for `m` after `heldBefore`; `canJump` says the player stands
// or swims, so that a held jump key is let go first to jump again.
Command commandFor(const Macro& m, uint8_t heldBefore, bool canJump, int frames);

// The macros worth trying from a state.
struct MacroChoice {
  bool grounded = false;
  bool swimming = false;
  bool entering = false;
  bool canShot = false;
  uint8_t held = 0;
};
std::vector<Macro> macrosFrom(const MacroChoice& state);

// Per-frame key masks as script lines: "<frame> <key> down|up", releases before presses, keys in
// the order of KeyBit, as the bot pressed them.
std::string scriptLines(const std::vector<uint8_t>& keysPerFrame);

}  // namespace bot
