#pragma once

namespace eng {

// The ear of the game: one volume over every sound, kept across scenes.
class AudioListener {
 public:
  static void setVolume(float volume);
  static float volume();
};

}  // namespace eng
