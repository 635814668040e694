#pragma once

namespace game {

// The game-wide sound on/off switch of the main menu. Saved as "SOUND_ENABLED", where 1 means the
// sound is OFF; it acts through the listener volume, so it holds in every scene.
class SoundSwitch {
 public:
  // At menu start: silences the game if the saved switch says so. Returns whether sound is off.
  static bool ApplySaved();
  // Flips the switch, saves it and sets the listener volume. Returns whether sound is now off.
  static bool Toggle();
  static bool IsMuted();
};

}  // namespace game
