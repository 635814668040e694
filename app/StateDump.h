#pragma once
#include <string>

namespace eng {
class Scene;
}

// The game's state as JSON: every hub field, the player's plain fields and position, every saved
// key with its value, and how many entities of each tag the scene holds.
class StateDump {
 public:
  static std::string json(const eng::Scene* scene);
  static bool write(const std::string& path, const eng::Scene* scene, std::string& error);
};
