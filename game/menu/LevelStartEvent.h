#pragma once
#include <string>

namespace game {

// The analytics event of a level started from the menu (a level button or a world's trial):
// "level_" and the level number, with the one string parameter "level" = "level_game".
struct LevelStartEvent {
  static std::string Name(int level) { return "level_" + std::to_string(level); }
  static void Log(int level);
};

}  // namespace game
