#pragma once
#include <string>

#include "engine/core/Math.h"

namespace eng {

// One call that reached the recording backend.
struct AudioEvent {
  enum class Kind { SourceStart, SourceStop, SourceVolume, OneShot, ListenerVolume };

  Kind kind = Kind::SourceStart;
  int source = 0;        // 0 for one-shots and the listener
  std::string clip;      // SourceStart, OneShot
  bool missing = false;  // the clip's file was not found, so a real device would stay silent
  bool loop = false;     // SourceStart
  float volume = 1;
  bool mute = false;     // SourceStart, SourceVolume
  bool atPoint = false;  // OneShot placed in the world
  Vec2 point;
  double time = 0;  // unscaled engine time of the call

  // One readable line, for test failure messages.
  std::string describe() const;
};

}  // namespace eng
