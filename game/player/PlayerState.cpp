#include "game/player/PlayerState.h"

#include <charconv>

namespace game {

namespace {

bool parseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

}  // namespace

std::optional<PlayerState> PlayerState::parse(const std::string& text) {
  const size_t sep = text.find(';');
  if (sep == std::string::npos) return std::nullopt;
  PlayerState st;
  if (!parseInt(text.substr(0, sep), st.lifes) || !parseInt(text.substr(sep + 1), st.level))
    return std::nullopt;
  // A power level the game never writes would leave a player that cannot be hurt or grown.
  if (st.lifes < 1 || st.lifes > 3) return std::nullopt;
  return st;
}

std::string PlayerState::format() const { return std::to_string(lifes) + ";" + std::to_string(level); }

}  // namespace game
