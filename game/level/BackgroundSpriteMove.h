#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class GameBackground;

// One of the two copies of a background layer: shows its layer's current picture and jumps over
// its twin when the camera has moved a whole picture past it, so the layer never runs out.
class BackgroundSpriteMove : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> cam;
  eng::Ref<eng::Entity> secondBack;
  eng::Ref<eng::Entity> BackgroundObject;
  bool isForeground = true;
  eng::SpriteRenderer* render = nullptr;
  GameBackground* gameBack = nullptr;
  float sizeX = 0;
  float sizeXSecond = 0;
  eng::Vec3 lastPos;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // Width in world units of an entity's sprite times its horizontal scale (0 without a sprite).
  static float spriteWidth(const eng::Entity* e);

 private:
  std::string shown_;
  const std::string* currentPicture() const;
  void show(const std::string& name);
};

}  // namespace game
