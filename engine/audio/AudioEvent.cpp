/*
 * Builds one text line per recorded call: the time first, then wording picked by the event's kind,
 * then a note if the clip's file was missing.
 */
#include "engine/audio/AudioEvent.h"

#include <cstdio>

namespace eng {

namespace {

std::string fixed(double v) {
  char buf[32];
  // Three decimals hide float noise, so 0.1f prints as 0.100.
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

}  // namespace

std::string AudioEvent::describe() const {
  std::string s = "t=" + fixed(time) + " ";
  switch (kind) {
    case Kind::SourceStart:
      // Source 3 looping "theme" at half volume at 1.25 s reads "t=1.250 start #3 theme loop vol
      // 0.500".
      s += "start #" + std::to_string(source) + " " + clip + (loop ? " loop" : "") + " vol " + fixed(volume) +
           (mute ? " muted" : "");
      break;
    case Kind::SourceStop:
      s += "stop #" + std::to_string(source);
      break;
    case Kind::SourceVolume:
      s += "volume #" + std::to_string(source) + " " + fixed(volume) + (mute ? " muted" : "");
      break;
    case Kind::OneShot:
      s += "one-shot " + clip + " vol " + fixed(volume);
      if (atPoint) s += " at (" + fixed(point.x) + ", " + fixed(point.y) + ")";
      break;
    case Kind::ListenerVolume:
      s += "listener " + fixed(volume);
      break;
  }
  if (missing) s += " (missing)";
  return s;
}

}  // namespace eng
