// PlayerController: travel into and out of the level's hidden bonus area, down and up pipes, on a
// balloon to the clouds, and back down from them.
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerCameraLink.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSounds.h"

namespace game {

// Scripted moves drive the body by tweens: it is kinematic and still for their length, so neither
// gravity nor a leftover speed fights the tween.
void PlayerController::travelBody(bool scripted) {
  if (!rigid) return;
  rigid->setBodyType(scripted ? eng::Rigidbody::BodyType::Kinematic : eng::Rigidbody::BodyType::Dynamic);
  rigid->setVelocity({0, 0});
}

// Inside a pipe the player is drawn behind the tile layers (the pipe's tiles hide it) but still in
// front of the background pictures.
void PlayerController::drawInsidePipe(bool inside) {
  if (!render) return;
  if (inside) {
    if (render->sortingOrder != kInsidePipeOrder) {
      spriteLayer_ = render->sortingLayer;
      spriteOrder_ = render->sortingOrder;
    }
    render->sortingLayer = eng::SortingLayers::Default;
    render->sortingOrder = kInsidePipeOrder;
  } else if (render->sortingOrder == kInsidePipeOrder) {
    render->sortingLayer = spriteLayer_;
    render->sortingOrder = spriteOrder_;
  }
}

// The left-edge wall stands at the left scroll limit, also right after a jump between the parts.
void PlayerController::moveLeftWall() {
  if (cameraCollider)
    cameraCollider->setPosition({GameManager::Instance().mapBoundsMin, cameraCollider->position().y, 0});
}

void PlayerController::SinkIntoPipe() {
  // Squatting over both markers at once takes the entrance.
  const bool entrance = collidesWithBonusEnter;
  const eng::Vec3 p = entity().position();
  entity().setPosition({bonusEnterXPos, p.y, 0});
  isEnteringBonus = true;
  CancelWalkAnimation();
  travelBody(true);
  if (coll) coll->setEnabled(false);
  drawInsidePipe(true);
  isProtected = true;
  pipeTravel_ = true;
  tweens()
      .moveY(&entity(), p.y - kPipeDepth, kPipeSeconds)
      .ease(eng::Ease::Linear)
      .channel(kTravelChannel)
      .onComplete([this, entrance] { entrance ? MoveToBonus() : ExitBonus(); });
  PlayerSounds::EnterPipe();
}

void PlayerController::MoveToBonus() {
  GameManager& g = GameManager::Instance();
  if (g.BonusLevelType == BonusLevelType::Water) {
    isSwimming = true;
    moveVelocity = moveVelocitySwimFast;
    SetJumpFrame();  // starts the strokes
  }
  exitedBonus = false;
  PlayerCameraLink::setBonusBackground(backgroundObject.get(), g.BonusLevelType);
  pipeTravel_ = false;
  isProtected = isProtectedByStar;  // a star caught before the pipe still protects
  drawInsidePipe(false);
  g.mapBoundsMin = g.bonusMapPosition + 2;
  g.mapBoundsMax = g.mapWidth;
  moveLeftWall();
  entity().setPosition({g.bonusFallPosition.x, g.bonusFallPosition.y, 0});
  feetContact = 0;
  travelBody(false);
  isEnteringBonus = false;
  if (coll) coll->setEnabled(true);
  PlayerSounds::BonusAreaMusic(g.BonusLevelType);
}

void PlayerController::ExitBonus() {
  const eng::Vec2 spawn = GameManager::Instance().bonusSpawnPosition;
  ExitBonusBase(spawn.x, spawn.y - kPipeDepth);
  tweens()
      .moveY(&entity(), spawn.y + 0.04f, kPipeSeconds)
      .ease(eng::Ease::Linear)
      .channel(kTravelChannel)
      .onComplete([this] { ExitBonusFinish(); });
  SetIdleFrame();
}

void PlayerController::ExitBonusBase(float x, float y) {
  GameManager& g = GameManager::Instance();
  isSwimming = false;
  exitedBonus = true;
  moveVelocity = moveVelocitySlow;
  if (rigid) rigid->setVelocity({0, 0});
  walkActivated = false;
  CancelWalkAnimation();
  entity().setPosition({x, y, 0});
  g.mapBoundsMin = 0;
  g.mapBoundsMax = g.bonusMapPosition;
  moveLeftWall();
  PlayerCameraLink::resetBackground(backgroundObject.get());
  PlayerSounds::MainClip();
}

void PlayerController::ExitBonusFinish() {
  pipeTravel_ = false;
  isProtected = isProtectedByStar;
  drawInsidePipe(false);
  feetContact = 1;
  travelBody(false);
  isEnteringBonus = false;
  if (coll) coll->setEnabled(true);
}

void PlayerController::RideBaloon(eng::Entity& baloon) {
  // One ride at a time, and none out of another scripted move or into a level without clouds.
  if (isEnteringBonus || levelFinished || growingUp) return;
  if (!GameManager::Instance().bonusAreaPlayable) {
    eng::logLine("player: a balloon without a bonus area to rise to; it stays where it is");
    return;
  }
  Flip(false);
  SetJumpFrame();
  CancelWalkAnimation();
  walkActivated = false;
  isEnteringBonus = true;
  travelBody(true);
  const eng::Vec3 b = baloon.position();
  const eng::Vec2 hang = lifes == 1 ? kHangSmall : kHangBig;
  entity().setPosition({b.x + hang.x, b.y + hang.y, 0});
  PlayerSounds::Baloon();
  tweens()
      .moveY(&entity(), kBaloonTop, kBaloonSeconds)
      .ease(eng::Ease::Linear)
      .channel(kTravelChannel)
      .onComplete([this] { MoveToClouds(); });
  // The balloon keeps its height above the player.
  tweens().moveY(&baloon, b.y - (b.y + hang.y) + kBaloonTop, kBaloonSeconds).ease(eng::Ease::Linear);
}

void PlayerController::MoveToClouds() {
  isEnteringBonus = false;
  travelBody(false);
  MoveToBonus();
}

}  // namespace game
