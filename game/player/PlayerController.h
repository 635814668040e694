#pragma once
#include <array>
#include <string>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/entities/EntityLayers.h"
#include "game/level/GoalMeasures.h"
#include "game/player/PlayerControllerFields.h"
#include "game/player/PlayerStatus.h"

namespace eng {
class BoxCollider;
class Collider;
class Rigidbody;
class SpriteRenderer;
}  // namespace eng

namespace game {

// The one player character: state flags, movement through its dynamic body, ground contacts, facing,
// frames, power levels, damage, death, the level timer and the shots. Everything that plays a level
// reaches it through GameManager::playerController.
class PlayerController : public eng::Behaviour, public PlayerControllerFields, public PlayerStatus {
 public:
  // --- State (tunable values come from PlayerControllerFields) ---------------
  eng::Ref<eng::Entity> spriteObject;
  bool canShotNow = true;
  eng::Ref<eng::Entity> cameraCollider;
  eng::Ref<eng::Entity> backgroundObject;
  eng::Ref<eng::Entity> flagObject;
  bool exitedBonus = false;
  float animationSpeed = 0;
  float moveVelocity = 0;
  int playerColor = 0;
  bool canShot = false;
  bool isDead = false;
  int lifes = 1;
  eng::Rigidbody* rigid = nullptr;
  eng::SpriteRenderer* render = nullptr;
  eng::BoxCollider* coll = nullptr;
  bool canIncreaseJump = false;
  int currentFrame = 0;
  float jumpStart = 0;
  int feetContact = 0;
  bool walkActivated = false;
  bool growingUp = false;
  bool isProtected = false;
  bool isProtectedByStar = false;
  const FrameSet* currentFrameArray = nullptr;
  int currentFrameIndex = 0;
  bool collidesWithTrap = false;
  bool collidesWithBonusEnter = false;
  bool collidesWithBonusExit = false;
  float bonusEnterXPos = 0;
  bool isEnteringBonus = false;
  bool levelFinished = false;
  bool isSwimming = false;
  bool swimAnimationinished = true;
  bool walkRight = false;
  eng::Ref<eng::Entity> ScoreText;
  int time = 0;

  // --- Engine steps ------------------------------------------------------------
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // --- Movement ----------------------------------------------------------------
  void StartWalk(bool GoLeft);
  void CancelWalk();
  void RunFast();
  void CancelRunFast();
  void ChangeVelocity();
  void Jump();
  void IncreaseJump();
  void cancelCanIncreaseJump();
  void JumpEnemy();
  void Squat();
  void Flip(bool GoLeft);
  bool isFlipped() const;
  bool isFalling() const;
  float GetXVelocity() const;
  float GetYVelocity() const;
  bool GetDead() override { return isDead; }
  bool GetDead() const { return isDead; }
  int GetLifesCount() const { return lifes; }
  bool isLevelFinished() override { return levelFinished; }
  bool isLevelFinished() const { return levelFinished; }
  bool isWalkActivated() const { return walkActivated; }
  bool isOverOtherObject(const eng::Entity* other) const;
  float rendererHeight() const;
  void IncreaseFeetContact();
  void DecreaseFeetContact();

  // --- Frames ------------------------------------------------------------------
  void setRendererSprite(const FrameSet& array, int index);
  void SetJumpFrame();
  void SetIdleFrame();
  void SetSquatFrame();
  void WalkAnimation();
  void CancelWalkAnimation();
  void ResumeWalkAnimation();
  void SwimAnimation();
  // Name of the sprite on show (empty before the first frame).
  const std::string& shownSprite() const { return shownSprite_; }

  // --- Sensors -----------------------------------------------------------------
  void TriggerEnter2DPlayerFeet(eng::Collider& other);
  void TriggerStay2DPlayerFeet(eng::Collider& other);
  void TriggerExit2DPlayerFeet(eng::Collider& other);
  void TriggerEnter2D(eng::Collider& other);
  // The enemy rules of the contact table (PlayerEnemyContacts.cpp).
  void TriggerEnter2DEnemy(eng::Collider& other);
  void TriggerExit2D(eng::Collider& other);

  // --- Controls ----------------------------------------------------------------
  void KeyboardKeys();

  // --- Power, damage, death, timer ---------------------------------------------
  void IncreaseLife();
  void IncreaseLifeTo(int life);
  void DecreaseLife();
  void GrowAnimation(bool growUp, bool shotState);
  void StartProtectedAnimation(int i);
  void StartProtectedByStar(int i);
  void DisableProtectedByStar() override;
  void setCanShot(bool value) { canShot = value; }
  void Die(bool addForce);
  void startTimer();
  void StopTimer();
  void CountDown();

  // --- Goal sequence and level result (PlayerControllerFinish.cpp) -------------------
  void TouchFinishFlag(eng::Entity& flag);
  // The level is won (its boss beaten, or its result given): from now on nothing in it hurts the
  // player, so a ghost or a fall behind the level-finish panel cannot lose it again.
  void WinLevel() { levelWon_ = true; }
  bool isLevelWon() const { return levelWon_; }
  void LevelFinish(float x);
  void MoveToCastle(float x);
  void FinishCastle();
  void LevelFinished(bool gameComplete);
  void CountDownGem();
  static eng::WaitAwaiter WaitForRealSeconds(double seconds);
  void UpdateScoreTextAlpha(float val);
  static constexpr float kPoleBottom = GoalMeasures::kPoleBottom;
  static constexpr float kCastleDoor = GoalMeasures::kCastleDoor;
  static constexpr float kFlagDrop = GoalMeasures::kFlagDrop;

  // --- Bonus-area travel (PlayerControllerBonus.cpp) ------------------------------
  void MoveToBonus();
  void ExitBonus();
  void ExitBonusBase(float x, float y);
  void ExitBonusFinish();
  // The "BonusBaloon" contact: hang under the balloon and rise with it to the clouds.
  void RideBaloon(eng::Entity& baloon);
  void MoveToClouds();
  // Where a small and a big player hang under a balloon's position.
  static constexpr eng::Vec2 kHangSmall{-0.9f, -2.48f};
  static constexpr eng::Vec2 kHangBig{-1.16f, -2.8f};
  static constexpr float kPipeDepth = 4;
  static constexpr double kPipeSeconds = 1.5;
  static constexpr float kBaloonTop = 14;
  static constexpr double kBaloonSeconds = 2;
  // Drawing order of the player while it is inside a pipe: behind every tile layer.
  static constexpr int kInsidePipeOrder = -1000;

  // --- Shots ---------------------------------------------------------------------
  void Shot();
  void resumeAfterShot();

  // Tween channels of the player's looks, kept apart from scripted moves.
  static constexpr const char* kBlinkChannel = "blink";
  static constexpr const char* kStarChannel = "star";
  static constexpr const char* kTravelChannel = "travel";
  // Physics layers of the player and of its left-edge wall, which stops nothing but the player.
  static constexpr int kPlayerLayer = EntityLayers::Player;
  static constexpr int kCameraColliderLayer = EntityLayers::CameraCollider;

 private:
  std::string shownSprite_;  // frame name as listed, "{size}" unresolved
  eng::Vec2 velocityBeforeGrow_;
  bool bigLook_ = false;
  // Frame names with "{size}" resolved for the small and the big drawing, filled as frames are shown.
  std::unordered_map<std::string, std::array<std::string, 2>> sizedNames_;

  void setUpLook();
  void restoreSavedPowerState();
  void restoreCheckpoint();
  void takeCheckpoint(eng::Entity& checkpoint);
  void createCameraCollider();
  void followWithCamera(eng::Entity* target);
  void applyScales(bool big);
  void showCurrentFrame();
  void drawShownSprite();
  void setVelocity(float vx, float vy);
  void setXVelocity(float vx);
  void setYVelocity(float vy);
  bool isBodyDynamic() const;
  void ratchetScrollLimit();
  void checkFallOut();
  void verticalHandling();
  void keyReleases();
  void keyPresses();
  void bodyToKinematicStopped();
  const std::string& frameName(const FrameSet& set, int index) const;
  eng::Routine GrowRoutine(bool growUp, bool shotState);
  eng::Routine DieRoutine(bool addForce);
  eng::Routine SwimRoutine();
  eng::Routine CountDownGemRoutine();
  bool resultWritten_ = false;
  bool levelWon_ = false;
  // A pipe ride runs: the player is protected until it ends, whatever star power does meanwhile.
  bool pipeTravel_ = false;
  int spriteLayer_ = 0, spriteOrder_ = 0;  // the sprite's drawing place outside pipes
  void SinkIntoPipe();
  void drawInsidePipe(bool inside);
  void moveLeftWall();
  void travelBody(bool scripted);
};

}  // namespace game
