#include "game/level/CameraFollowPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera2D.h"
#include "game/level/GameManager.h"

namespace game {

float CameraFollowPlayer::clampToBounds(float x, float lower, float upper) {
  if (x < lower) return lower;
  if (x > upper) return upper;
  return x;
}

void CameraFollowPlayer::Start() {
  GameManager& g = GameManager::Instance();
  camera_ = entity().getComponent<eng::Camera2D>();
  orthographicSize = camera_ ? camera_->orthographicSize : 7.0f;
  // The view is always 19:11, whatever the window's shape; the renderer letterboxes it.
  if (camera_) camera_->aspect = aspect;
  screenWidth = aspect * orthographicSize * 2;
  g.cameraWidth = screenWidth;
  eng::Vec3 p = entity().position();
  p.x = screenWidth * 0.5f;
  entity().setPosition(p);
  g.mapBoundsMin = 0;
  lastXPos = p.x;
  lastDrawnX_ = p.x;
}

float CameraFollowPlayer::drawnX(const eng::Entity& target, float cameraX) const {
  // Sitting on the player, the view is drawn where the player is drawn, between its last two
  // physics states (see Camera2D::smoothFollow).
  if (std::fabs(target.position().x - cameraX) >= 1e-4f) return cameraX;
  const eng::Engine* engine = scene().engine();
  const double alpha = engine ? engine->interpolationAlpha() : 1.0;
  return cameraX + eng::PhysicsWorld::interpolationOffset(target, alpha).x;
}

void CameraFollowPlayer::LateUpdate() {
  if (eng::Time::timeScale() == 0) return;
  eng::Entity* target = followedObject.get();
  if (!target || !followObject) return;
  // Drawn with the player's physics interpolation while it sits on the player.
  if (camera_) camera_->smoothFollow = target;
  const GameManager& g = GameManager::Instance();
  eng::Vec3 p = entity().position();
  const float lower = g.mapBoundsMin + screenWidth * 0.5f;
  // A stretch no wider than the view is shown from its left edge and does not scroll.
  const float upper = std::max(lower, g.mapBoundsMax - screenWidth * 0.5f);
  p.x = clampToBounds(target->position().x, lower, upper);
  entity().setPosition(p);
  const float dx = p.x - lastXPos;
  // The layers are dragged by the view's travel as drawn, which adds up to the camera's own travel
  // but comes every frame instead of once per physics step: no judder at 60 frames a second.
  const float shown = drawnX(*target, p.x);
  const float drawnDx = shown - lastDrawnX_;
  if (std::fabs(dx) > moveWhenDistance) {
    // A teleport (into or out of the bonus area): the layers jump with the camera.
    snapLayer(background1.get(), p.x);
    snapLayer(background2.get(), p.x);
  } else {
    dragLayer(background1.get(), drawnDx, backgroundSpeed);
    dragLayer(background2.get(), drawnDx, foregroundSpeed);
  }
  lastXPos = p.x;
  lastDrawnX_ = shown;
}

void CameraFollowPlayer::dragLayer(eng::Entity* layer, float dx, float speed) const {
  if (!layer) return;
  eng::Vec3 p = layer->position();
  p.x -= dx * speed;
  layer->setPosition(p);
}

void CameraFollowPlayer::snapLayer(eng::Entity* layer, float x) const {
  if (!layer) return;
  eng::Vec3 p = layer->position();
  p.x = x;
  layer->setPosition(p);
}

}  // namespace game
