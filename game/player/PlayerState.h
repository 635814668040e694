#pragma once
#include <optional>
#include <string>

namespace game {

// The power level carried from one level into the next, saved as "<lifes>;<level>" under
// "PLAYER_STATE" when a level is finished.
struct PlayerState {
  int lifes = 1;
  int level = 0;

  // Two decimal integers joined by one ";", the power level being 1 to 3. Anything else is no state.
  static std::optional<PlayerState> parse(const std::string& text);
  std::string format() const;
};

}  // namespace game
