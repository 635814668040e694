// PlayerController: what the body sensor touches, decided by the tag of the other collider.
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerCameraLink.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSounds.h"
#include "game/ui/GameMenusController.h"

namespace game {

namespace {

void addScore(int points) {
  if (GameMenusController* menus = GameManager::Instance().gameMenusController.get())
    menus->UpdateScoreText(points, false);
}

}  // namespace

// Handles the first touch only. Pickups act at once and are destroyed, so they count once, while
// traps and pipe markers set flags that last until TriggerExit2D clears them.
void PlayerController::TriggerEnter2D(eng::Collider& other) {
  if (isDead) return;
  eng::Entity& e = other.entity();
  const std::string& tag = e.tag;
  if (tag == "Enemy") {
    TriggerEnter2DEnemy(other);
  } else if (tag == "Diamond") {
    addScore(350);
    PlayerSounds::PlayClipAtCamera(DiamondClip);
    scene().destroy(&e);
  } else if (tag == "Mushroom") {
    addScore(100);
    scene().destroy(&e);
    IncreaseLife();
  } else if (tag == "Shield") {
    addScore(250);
    scene().destroy(&e);
    StartProtectedByStar(0);
  } else if (tag == "Coin") {
    PlayerSounds::Coin();
    if (GameMenusController* menus = GameManager::Instance().gameMenusController.get())
      menus->UpdateCoinsText(1, false);
    addScore(50);
    scene().destroy(&e);
  } else if (tag == "Trap") {
    // The damage itself comes from FixedUpdate, which also checks protection.
    collidesWithTrap = true;
  } else if (tag == "Checkpoint") {
    takeCheckpoint(e);
  } else if (tag == "BonusEnter") {
    collidesWithBonusEnter = true;
    // Entrance and exit share this field; SinkIntoPipe centres the player on it before the
    // descent.
    bonusEnterXPos = e.position().x;
  } else if (tag == "BonusExit") {
    collidesWithBonusExit = true;
    bonusEnterXPos = e.position().x;
  } else if (tag == "BonusCloudsExit") {
    const eng::Vec2 back = GameManager::Instance().bonusCloudsSpawn;
    // No pipe ride here: the body stays dynamic and the player simply drops in at the spawn point.
    ExitBonusBase(back.x, back.y);
  } else if (tag == "BonusBaloon") {
    RideBaloon(e);
  } else if (tag == "FinishFlag") {
    TouchFinishFlag(e);
  }
}

// Stores what restoreCheckpoint and Start read back when the level starts again. Position, bounds,
// swimming state, speed and backgrounds belong together, since a checkpoint may lie inside the
// bonus area.
void PlayerController::takeCheckpoint(eng::Entity& checkpoint) {
  GameManager& g = GameManager::Instance();
  g.checkpointPosition = checkpoint.position().xy();
  g.checkpointReached = true;
  g.checkpointMaxMapBounds = g.mapBoundsMax;
  g.checkpointMinMapBounds = g.mapBoundsMin;
  g.checkpointExitedBonus = exitedBonus;
  g.checkpointIsSwimming = isSwimming;
  g.checkpointMovementVelocity = moveVelocity;
  g.checkpointBackgroundSprites = PlayerCameraLink::backgroundSprites(backgroundObject.get());
  g.scoreCheckpoint = g.score;
  const std::string track = PlayerSounds::currentPlaceTrack();
  // With no track reported, the one stored earlier is kept.
  if (!track.empty()) g.audioClipCheckpoint = track;
  scene().destroy(&checkpoint);
}

}  // namespace game
