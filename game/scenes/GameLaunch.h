#pragma once
#include <optional>
#include <string>

namespace eng {
class Engine;
}

namespace game {

struct LaunchOptions {
  std::optional<int> level;  // absent: the game starts in the menu (with a map: the highest level unlocked)
  std::string mapFile;       // a map played in place of the level's bundled one
  std::string ads;           // "fill", "none" or "slow": how house adverts fill this run; empty: saved
  bool frameRateGiven = false;         // the command line chose the frame rate; the menu keeps it
  std::optional<std::string> timeUrl;  // the network clock's endpoint; absent: the built-in one
};

// Registers the game's scenes and templates and starts the first scene.
void launchGame(eng::Engine& engine, const LaunchOptions& options);
// Lets go of what lives for the whole run (the advert slots and their network's thread).
void endGame();

}  // namespace game
