/*
 * Turns the text of an input script into events sorted by frame, then feeds them to the game's
 * input frame by frame. The load method reads the file under a size cap and hands the text to
 * parse, which checks it line by line through parseLine. The stored events are replaced after the
 * whole text has passed, so a failed load leaves the former script in place. Playback walks the
 * list with the next_ cursor, which moves forward until the next successful parse resets it, so
 * apply must be called with rising frame numbers.
 */
#include "ScriptedInput.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "GameKeys.h"
#include "engine/input/Input.h"

namespace {

// Succeeds only when the whole text is one number. On a false return `out` may still have changed:
// for an integer, "12x" stores 12 and then fails because the "x" is left over.
template <class T>
bool number(const std::string& s, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    // The web build's libc++ has no floating-point from_chars; strtod, held to the same plain
    // decimal form (no sign but '-', no spaces, hex, inf or nan).
    if (s.empty() || s.find_first_not_of("0123456789.-eE") != std::string::npos) return false;
    if (s[0] != '-' && s[0] != '.' && !std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    // strtod sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || errno == ERANGE) return false;
    // A text such as 1e300 fits a double but may not fit a narrower T, which is why parseLine
    // tests isfinite afterwards.
    out = static_cast<T>(v);
    return true;
  } else {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return !s.empty() && r.ec == std::errc() && r.ptr == end;
  }
}

std::string keyNames() {
  std::string out;
  for (const GameKey& k : gameKeys()) out += (out.empty() ? "" : ", ") + std::string(k.name);
  return out;
}

// Leaves `phase` untouched when the word is unknown.
bool phaseOf(const std::string& word, eng::PointerEvent::Phase& phase) {
  if (word == "down")
    phase = eng::PointerEvent::Phase::Down;
  else if (word == "move")
    phase = eng::PointerEvent::Phase::Move;
  else if (word == "up")
    phase = eng::PointerEvent::Phase::Up;
  else
    return false;
  return true;
}

// One line's words into an event; the message says what is wrong.
bool parseLine(const std::vector<std::string>& w, ScriptedInput::Event& ev, std::string& why) {
  // The comma expression stores the message in `why` and then returns false. Three words are the
  // least either form could have; the pointer form checks for its five or six further down.
  if (w.size() < 3) return why = "expected \"<frame> <key> down|up\" or \"<frame> pointer ...\"", false;
  if (!number(w[0], ev.frame) || ev.frame < 0) return why = "bad frame number \"" + w[0] + "\"", false;
  if (w[1] == "pointer") {
    ev.isKey = false;
    if (w.size() < 5 || w.size() > 6)
      return why = "expected \"<frame> pointer down|move|up <x> <y> [finger]\"", false;
    if (!phaseOf(w[2], ev.pointer.phase)) return why = "bad pointer phase \"" + w[2] + "\"", false;
    if (!number(w[3], ev.pointer.x) || !number(w[4], ev.pointer.y) || !std::isfinite(ev.pointer.x) ||
        !std::isfinite(ev.pointer.y))
      return why = "bad pointer position", false;
    // Without a sixth word the event belongs to finger 0.
    ev.pointer.pointerId = 0;
    if (w.size() == 6 && (!number(w[5], ev.pointer.pointerId) || ev.pointer.pointerId < 0))
      return why = "bad finger \"" + w[5] + "\"", false;
    return true;
  }
  if (w.size() != 3) return why = "expected \"<frame> <key> down|up\"", false;
  const auto keys = gameKeys();
  const auto k = std::find_if(keys.begin(), keys.end(), [&](const GameKey& n) { return w[1] == n.name; });
  if (k == keys.end()) return why = "unknown key \"" + w[1] + "\" (" + keyNames() + ")", false;
  ev.key = k->code;
  if (w[2] != "down" && w[2] != "up") return why = "expected down or up after the key", false;
  ev.down = w[2] == "down";
  return true;
}

}  // namespace

bool ScriptedInput::parse(const std::string& text, std::string& error) {
  std::vector<Event> events;
  std::istringstream in(text);
  std::string line;
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    // The length is measured before the comment is cut off, so a long comment can fail the limit
    // too.
    if (line.size() > kMaxLineLength) {
      error = "line " + std::to_string(lineNo) + ": longer than " + std::to_string(kMaxLineLength) +
              " characters";
      return false;
    }
    // Without a '#', find gives npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::vector<std::string> w;
    // Extraction skips any whitespace, so the '\r' left by a CRLF file vanishes here.
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    Event ev;
    std::string why;
    if (!parseLine(w, ev, why)) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    }
    events.push_back(ev);
  }
  // Stability matters: a key's down and up on the same frame must reach the input in the order
  // they were written.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  events_ = std::move(events);
  next_ = 0;
  return true;
}

bool ScriptedInput::load(const std::string& path, std::string& error) {
  std::error_code ec;
  // On Linux a folder can be opened as a stream and fails only when read, so it gets its own
  // message first.
  if (std::filesystem::is_directory(path, ec)) {
    error = "cannot read " + path + ": it is a folder";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  // Read at most one byte past the cap, so that /dev/zero or a runaway file stops here.
  std::string text(kMaxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets eof and fail, which is the normal case; only bad means a
  // real read error.
  if (in.bad()) {
    error = "cannot read " + path;
    return false;
  }
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxBytes) {
    error =
        path + ": larger than " + std::to_string(kMaxBytes / 1024) + " KiB; a script is a short text file";
    return false;
  }
  if (!parse(text, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

// With events at frames 2, 5 and 5, a first call for frame 5 drops the one at 2 and feeds the
// other two. A later call for an earlier frame feeds nothing, as the cursor does not go back.
void ScriptedInput::apply(long frame, eng::Input& input) {
  while (next_ < events_.size() && events_[next_].frame < frame) ++next_;  // frames already gone by
  for (; next_ < events_.size() && events_[next_].frame == frame; ++next_) {
    const Event& ev = events_[next_];
    if (!ev.isKey)
      input.pushPointer(ev.pointer);
    else if (ev.down)
      input.pressKey(ev.key);
    else
      input.releaseKey(ev.key);
  }
}
