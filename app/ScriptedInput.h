#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/input/PointerEvent.h"

namespace eng {
class Input;
}

// Timed input for scripted play: "<frame> <key> down|up" (keys Left, Right, Down, Space, Z, Escape)
// and "<frame> pointer down|move|up <x> <y> [finger]" in window pixels; "#" starts a comment.
// Frame 0 is the first frame of the level scene.
class ScriptedInput {
 public:
  struct Event {
    long frame = 0;
    bool isKey = true;
    SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
    bool down = true;
    eng::PointerEvent pointer;
  };

  // Limits of a script file: its whole size and one line.
  static constexpr size_t kMaxBytes = size_t(1) << 20;
  static constexpr size_t kMaxLineLength = 1024;

  // False with `error` naming the line on the first malformed (or overlong) line.
  bool parse(const std::string& text, std::string& error);
  // False with `error` for a folder, an unreadable file or one larger than kMaxBytes.
  bool load(const std::string& path, std::string& error);

  // Feeds the events of `frame` to the input, in the order the script lists them.
  void apply(long frame, eng::Input& input);
  const std::vector<Event>& events() const { return events_; }

 private:
  std::vector<Event> events_;  // sorted by frame, stable
  size_t next_ = 0;
};
