#pragma once
#include <string>

#include "engine/core/Math.h"
#include "game/player/PlayerControllerFields.h"

namespace game {

// Everything the player's templates are made of: the controller's tuned values and the shapes of
// the body, its sensors, the shot and the left-edge wall. Read from game/templates/player.json; the
// in-code values here are the fallback when that file is missing or damaged.
struct PlayerTemplateData {
  PlayerControllerFields controller;  // frame names still hold "{skin}" and "{size}"

  struct Body {
    float mass = 1.6f;
    float friction = 0;
    eng::Vec2 size{1, 2}, offset{0, 1};
    eng::Vec2 feetSize{0.8f, 0.3f}, feetOffset{0, 0};
    eng::Vec2 headSize{0.6f, 0.2f}, headOffset{0, 2};
    int sortingOrder = 40;
  } body;

  struct Bullet {
    std::string sprite = "item_shot";
    std::string explosion = "item_shot_explosion";
    float explosionFrameTime = 0.06f;
    eng::Vec2 size{0.4f, 0.4f};
    float gravityScale = 1;
    float mass = 0.2f;
    int sortingOrder = 50;
  } bullet;

  struct Wall {
    float y = 0;
    eng::Vec2 size{1, 60}, offset{-0.5f, 10};
  } cameraCollider;

  // Parses the JSON text. On any error returns false with `error` set and leaves `out` as it was.
  static bool parse(const std::string& text, PlayerTemplateData& out, std::string& error);
  // The data file of the build (game/templates/player.json), or the fallback with one log line.
  static const PlayerTemplateData& shipped();
  // Frame names for one skin: "{skin}" replaced, "{size}" kept for the controller.
  PlayerControllerFields controllerForSkin(int skin) const;
};

}  // namespace game
