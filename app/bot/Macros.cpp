/*
 * Turns the search's choices into key masks and key masks into script text. From a player's state
 * it lists the macros to try; a chosen macro then becomes one mask per frame, fitted to the keys
 * already held. The masks of a whole run are finally written out as key changes. Nothing is kept
 * between calls.
 */
#include "app/bot/Macros.h"

#include <string>
#include <utility>

namespace bot {

namespace {
// Entry k names the key of bit 1 << k, so the order must match KeyBit.
constexpr const char* kKeyNames[kKeyCount] = {"Left", "Right", "Down", "Space", "Z"};
}

Command commandFor(const Macro& m, uint8_t heldBefore, bool canJump, int frames) {
  Command c;
  c.kind = Command::Kind::Play;
  // The cap keeps the loop below inside keys[kMacroFrames].
  c.frames = static_cast<uint8_t>(frames > kMacroFrames ? kMacroFrames : frames);
  const bool spaceWasHeld = heldBefore & kSpace;
  const bool zWasHeld = heldBefore & kZ;
  // A jump needs a fresh press: a key still held from before is let go for one frame.
  const int pressAt = spaceWasHeld && canJump ? 1 : 0;
  for (int i = 0; i < c.frames; ++i) {
    uint8_t k = 0;
    if (m.squat) {
      c.keys[i] = kDown;
      continue;
    }
    if (m.dir < 0) k |= kLeft;
    if (m.dir > 0) k |= kRight;
    if (m.shoot) {
      // A throw, too, starts with a fresh press: Z held from before is up in frame 0 and down from
      // frame 1.
      if (!(zWasHeld && i == 0)) k |= kZ;
    } else if (m.run) {
      k |= kZ;
    }
    switch (m.jump) {
      case Macro::Jump::None:
        break;
      case Macro::Jump::Tap:
        // Space is down for two frames: 1 and 2 after a forced release, otherwise 0 and 1.
        if (i >= pressAt && i < pressAt + 2) k |= kSpace;
        break;
      case Macro::Jump::Hold:
        if (i >= pressAt || (spaceWasHeld && !canJump)) k |= kSpace;
        break;
    }
    c.keys[i] = k;
  }
  return c;
}

// Search keeps only an index into this list and builds it again later, so equal states must give
// the same order.
std::vector<Macro> macrosFrom(const MacroChoice& s) {
  std::vector<Macro> out;
  // Nothing the keys do counts while a scripted move has the player: wait it out.
  if (s.entering) return {Macro{}};
  const bool canJump = s.grounded || s.swimming;
  const bool holding = s.held & kSpace;
  // Most promising first: the search tries a node's macros in this order.
  const std::pair<int8_t, bool> moves[] = {{1, true}, {1, false}, {0, false}, {-1, true}, {-1, false}};
  for (const auto& [dir, run] : moves) {
    if (holding && !canJump) out.push_back({dir, run, Macro::Jump::Hold, false, false});  // keep climbing
    if (canJump) out.push_back({dir, run, Macro::Jump::Hold, false, false});
    out.push_back({dir, run, Macro::Jump::None, false, false});
    if (canJump) out.push_back({dir, run, Macro::Jump::Tap, false, false});
  }
  if (s.grounded) out.push_back({0, false, Macro::Jump::None, true, false});
  if (s.canShot)
    for (int8_t dir : {int8_t(1), int8_t(0), int8_t(-1)})
      out.push_back({dir, true, Macro::Jump::None, false, true});
  return out;
}

std::string scriptLines(const std::vector<uint8_t>& keys) {
  std::string out;
  uint8_t held = 0;
  for (size_t f = 0; f < keys.size(); ++f) {
    // Only changes are written: masks 2, 2, 18 give "0 Right down" and "2 Z down".
    const uint8_t want = keys[f];
    for (int k = 0; k < kKeyCount; ++k)
      if ((held & ~want) & (1u << k)) out += std::to_string(f) + " " + kKeyNames[k] + " up\n";
    for (int k = 0; k < kKeyCount; ++k)
      if ((want & ~held) & (1u << k)) out += std::to_string(f) + " " + kKeyNames[k] + " down\n";
    held = want;
  }
  return out;
}

}  // namespace bot
