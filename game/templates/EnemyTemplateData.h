#pragma once
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "game/entities/EnemyControllerFields.h"

namespace game {

// The enemies of game/templates/enemies.json: per kind its body and its EnemyControllerFields, and
// per template slot the kind and the art it wears ("{art}" in sprite names becomes the slot's art).
struct EnemyTemplateData {
  struct Body {
    eng::Vec2 size{0.9f, 0.9f};
    eng::Vec2 offset{0, 0.45f};
    float mass = 1;
    // Shown from creation; empty: the first walk sprite.
    std::string sprite;
  };
  struct Enemy {
    std::string kind;
    Body body;
    EnemyControllerFields fields;
    // The enemy is a shot that flies off on its own (EnemyCannonBall).
    bool cannonBall = false;
  };
  // Template slot name -> what to build.
  std::map<std::string, Enemy> slots;

  // False with `error` naming the fault (unknown field, wrong type, unknown kind ...).
  static bool parse(const std::string& text, EnemyTemplateData& out, std::string& error);
  // The shipped file, read once; empty (and one log line) when it cannot be read.
  static const EnemyTemplateData& shipped();
};

}  // namespace game
