#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace eng {
class BoxCollider;
class SpriteRenderer;
}  // namespace eng

namespace game {

// A spring on the ground: when the player's feet land on it, it compresses frame by frame,
// carrying the player down with its surface, then throws the player straight up if the feet are
// still on it. Its own trigger watches for the feet; `coll` is the surface the player stands on
// (tagged "Physics", on a child so that its contacts stay apart from the trigger's).
class Trampoline : public eng::Behaviour {
 public:
  eng::BoxCollider* coll = nullptr;
  eng::SpriteRenderer* render = nullptr;
  float time = 0.1f;
  std::vector<std::string> sprites;
  bool started = false;
  eng::Vec2 initOffset;
  bool collides = false;

  static constexpr float kStep = 0.3f;
  static constexpr float kThrowSpeed = 60;

  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  eng::Routine start();
  void moveColliders();

 private:
  void liftPlayerOntoRestingSurface();
};

}  // namespace game
