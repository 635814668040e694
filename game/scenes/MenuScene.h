#pragma once

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace game {

// The main menu: the title screen with its buttons, the world map (carousel and level views), the
// settings panel, the doors to the shops and the daily reward, the loading screen and the menu music.
class MenuScene {
 public:
  static constexpr const char* Name = "MenuScene";

  struct Options {
    bool requestFrameRate = true;  // false when the command line chose the frame rate
  };

  static void registerWith(eng::Engine& engine, Options options);
  static void build(eng::Scene& scene, const Options& options);
};

}  // namespace game
