#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

// A block that cracks frame by frame while the player stands on it and vanishes after its last
// crack. Stepping off stops the cracking; stepping on again goes on from where it stopped.
class Stand_Destroy_Block : public eng::Behaviour {
 public:
  bool collidesWithPlayer = false;
  eng::Ref<eng::Entity> spriteObject;
  std::vector<std::string> sprites;
  float changeFrameDelay = 0.3f;
  eng::SpriteRenderer* render = nullptr;
  int currentFrame = 1;

  void Awake() override;
  void TriggerEnter2D(eng::Collider& other);
  void TriggerExit2D(eng::Collider& other);
  eng::Routine updateState();
};

}  // namespace game
