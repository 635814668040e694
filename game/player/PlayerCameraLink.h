#pragma once
#include <string>
#include <vector>

#include "game/level/BonusTypes.h"

namespace eng {
class Entity;
}

namespace game {

// The player's hold on the level camera: which entity it follows and which backgrounds it shows.
class PlayerCameraLink {
 public:
  // The camera follows `target` from now on; null stops the following.
  static void follow(eng::Entity* target);
  // The background pair shown by the camera entity's background component.
  static std::vector<std::string> backgroundSprites(const eng::Entity* cameraEntity);
  static void setBackgroundSprites(eng::Entity* cameraEntity, const std::vector<std::string>& sprites);
  // A bonus area's pair on the way in, the level's own pair on the way out.
  static void setBonusBackground(eng::Entity* cameraEntity, BonusLevelType kind);
  static void resetBackground(eng::Entity* cameraEntity);
};

}  // namespace game
