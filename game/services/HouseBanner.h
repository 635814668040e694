#pragma once

namespace eng {
class Entity;
class Scene;
}  // namespace eng

namespace game {

// The house banner: a strip at the bottom of the screen that stays until it is taken down.
class HouseBanner {
 public:
  static eng::Entity* Open(eng::Scene& scene);
  static void Close(eng::Entity& banner);
};

}  // namespace game
