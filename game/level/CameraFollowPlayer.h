#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera2D;
}

namespace game {

// The level camera only moves sideways: it follows the player's x between the hub's scroll limits
// and drags the two background layers along at their own speeds.
class CameraFollowPlayer : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> followedObject;
  eng::Ref<eng::Entity> background1;
  eng::Ref<eng::Entity> background2;
  float foregroundSpeed = 0.5f;
  float backgroundSpeed = 0.9f;
  bool followObject = true;
  float moveWhenDistance = 5;
  float screenWidth = 0;
  float lastXPos = 0;
  float aspect = 1.7272727f;
  float orthographicSize = 0;

  void Start() override;
  void LateUpdate() override;

  // The follow clamp tests the lower bound first, so a level narrower than the view pins the camera
  // at the lower bound until the player reaches the upper one.
  static float clampToBounds(float x, float lower, float upper);

 private:
  eng::Camera2D* camera_ = nullptr;  // on this entity, found at start
  float lastDrawnX_ = 0;             // camera x as drawn after the previous frame
  float drawnX(const eng::Entity& target, float cameraX) const;
  void dragLayer(eng::Entity* layer, float dx, float speed) const;
  void snapLayer(eng::Entity* layer, float x) const;
};

}  // namespace game
