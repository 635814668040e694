#pragma once
#include <string>

#include "engine/core/Math.h"
#include "game/player/ArraySprite2D.h"

namespace game {

// The player's values that a designer tunes. The defaults are the construction values; the player's
// data file (game/templates/player.json) overrides them.
struct PlayerControllerFields {
  FrameSet idleFrames;
  FrameSet jumpFrames;
  FrameSet squatFrames;
  FrameSet shotFrames;
  FrameSet dieFrames;
  FrameSet walkFrames;
  FrameSet swimFrames;
  float animationSpeedSlow = 0.15f;
  float animationSpeedFast = 0.05f;
  float moveVelocitySlow = 11;
  float moveVelocityFast = 18;
  float moveVelocitySwimSlow = 5;
  float moveVelocitySwimFast = 8;
  float growAnimationDelay = 0.06f;
  std::string BulletPrefab;          // template name of the shot
  std::string cameraColliderPrefab;  // template name of the left-edge wall
  std::string bubble;                // template name of a swim bubble
  std::string DiamondClip;           // clip name of the diamond pickup
  float jumpDistance = 20;
  float jumpDistanceSwim = 17;
  eng::Vec3 smallScale{0.9f, 0.55f, 1};
  eng::Vec3 bigScale{0.9f, 0.9f, 1};
  eng::Vec3 smallSpriteScale{0.8f, 1, 1};
  eng::Vec3 bigSpriteScale{1, 1, 1};
  // Gravity scales of the body on land and in water: strokes float up and sink slowly.
  float landGravityScale = 3;
  float swimGravityScale = 1;
};

}  // namespace game
