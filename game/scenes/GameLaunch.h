#pragma once
#include <optional>
#include <string>

namespace eng {
class Engine;
}

namespace game {

struct LaunchOptions {
  std::optional<int> level;  // absent: the highest level the player has unlocked
  std::string mapFile;       // a map played in place of the level's bundled one
};

// Registers the game's scenes and templates and starts the first scene.
void launchGame(eng::Engine& engine, const LaunchOptions& options);

}  // namespace game
