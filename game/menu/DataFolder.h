#pragma once
#include <string>

namespace game {

// The folder where the game keeps its saved state when no --data-dir is given:
// the platform's per-user folder for this game. "" when the platform has none
// (the settings store then runs in memory).
std::string defaultDataFolder();

}  // namespace game
