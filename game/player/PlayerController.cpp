/*
 * Runs the player through set-up and each physics step: start state, scroll limit, fall-out,
 * gravity, frames and ground contacts. Start looks up the renderer, body and box, which the later
 * methods test for null. Update hands over to the key handling; FixedUpdate makes its checks
 * first, then adjusts vertical speed, and sets the walking speed last. The feet-sensor handlers
 * keep feetContact, which separates ground from air and so steers the choice of frames. The shown
 * frame is stored as a name apart from the small or big look, so either can change and be redrawn
 * alone.
 */
#include "game/player/PlayerController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "game/level/GameManager.h"
#include "game/menu/StaticStrings.h"
#include "game/player/PlayerCameraLink.h"
#include "game/player/PlayerSounds.h"
#include "game/player/PlayerState.h"
#include "game/ui/GameMenusController.h"

namespace game {

namespace {
// frameName returns a reference, so its out-of-range result needs a string that outlives the call.
const std::string kNoSprite;
}

// --- Creation-time set-up ---------------------------------------------------------

void PlayerController::Start() {
  GameManager& g = GameManager::Instance();
  followWithCamera(&entity());
  currentFrameArray = &idleFrames;
  time = StaticStrings::TimeForLevel;
  if (eng::Camera2D* cam = eng::Camera2D::main()) backgroundObject = &cam->entity();
  g.player = &entity();
  g.playerController = this;
  render = spriteObject ? spriteObject->getComponent<eng::SpriteRenderer>() : nullptr;
  applyScales(false);
  showCurrentFrame();
  // Copied first because restoreCheckpoint clears the flag, and the choice of moveVelocity below
  // still depends on it.
  const bool fromCheckpoint = g.checkpointReached;
  if (!fromCheckpoint) {
    g.Reset();
    restoreSavedPowerState();
    if (GameMenusController* menus = g.gameMenusController.get()) menus->UpdateScoreText(0, true);
  } else {
    restoreCheckpoint();
  }
  rigid = entity().getComponent<eng::Rigidbody>();
  coll = entity().getComponent<eng::BoxCollider>();
  animationSpeed = animationSpeedSlow;
  moveVelocity = fromCheckpoint ? g.checkpointMovementVelocity : moveVelocitySlow;
  // Comes after the reset or restore, since the wall is placed at the mapBoundsMin in force by
  // then.
  createCameraCollider();
}

void PlayerController::restoreSavedPowerState() {
  const std::string saved = eng::SettingsStore::instance().getString(StaticStrings::PrefsPlayerState);
  if (saved.empty()) return;
  const auto state = PlayerState::parse(saved);
  if (!state) {
    eng::logLine("PLAYER_STATE \"" + saved + "\" is not a power level and a level number; starting small");
    return;
  }
  // The saved power carries over to the level after the saved one at most: saved in level 3, it
  // still counts in level 4, but level 5 starts small.
  if (GameManager::Instance().CurrentLevel > state->level + 1) return;
  lifes = state->lifes;
  if (lifes == 3) {
    applyScales(true);
    canShot = true;
    // The colour selects another frame strip, so the frame must be looked up again. With two lifes
    // only the scale changes, and applyScales redraws the same frame by itself.
    playerColor = 1;
    showCurrentFrame();
  } else if (lifes == 2) {
    applyScales(true);
  }
}

void PlayerController::restoreCheckpoint() {
  GameManager& g = GameManager::Instance();
  entity().setPosition({g.checkpointPosition.x, g.checkpointPosition.y, 0});
  g.mapBoundsMin = g.checkpointMinMapBounds;
  g.mapBoundsMax = g.checkpointMaxMapBounds;
  isSwimming = g.checkpointIsSwimming;
  exitedBonus = g.checkpointExitedBonus;
  PlayerCameraLink::setBackgroundSprites(backgroundObject.get(), g.checkpointBackgroundSprites);
  if (GameMenusController* menus = g.gameMenusController.get())
    menus->UpdateScoreText(g.scoreCheckpoint, true);
  PlayerSounds::PlayAudioClip(g.audioClipCheckpoint);
  // The restore is used up here; the next Start resets the game state unless another checkpoint
  // has been taken by then.
  g.checkpointReached = false;
}

// On each early return cameraCollider stays unset, and the code that moves the wall tests for
// that. The level then plays without a left wall.
void PlayerController::createCameraCollider() {
  if (cameraColliderPrefab.empty() || !scene().engine()) return;
  const eng::TemplateRegistry::Factory* make = scene().engine()->templates().find(cameraColliderPrefab);
  eng::Entity* wall = make ? (*make)(scene()) : nullptr;
  if (!wall) {
    eng::logLine("player: no camera collider template named " + cameraColliderPrefab);
    return;
  }
  // The wall keeps the height its template gave it; only x follows the scroll limit.
  wall->setPosition({GameManager::Instance().mapBoundsMin, wall->position().y, 0});
  wall->layer = kCameraColliderLayer;
  scene().awaken(wall);
  cameraCollider = wall;
  EntityLayers::apply(scene());
}

void PlayerController::followWithCamera(eng::Entity* target) { PlayerCameraLink::follow(target); }

// --- Engine steps ------------------------------------------------------------------

void PlayerController::Update() {
  if (eng::Time::timeScale() == 0 || isDead) return;
  KeyboardKeys();
}

void PlayerController::FixedUpdate() {
  if (rigid) {
    // A dead swimmer gets land gravity, so it drops at the normal rate.
    const float gravity = isSwimming && !isDead ? swimGravityScale : landGravityScale;
    if (rigid->gravityScale() != gravity) rigid->setGravityScale(gravity);
  }
  if (!isDead) {
    ratchetScrollLimit();
    checkFallOut();
    // isDead is tested again because checkFallOut may just have called Die.
    if (!isDead && !growingUp) {
      // The trap is a lasting flag and not a single event, so a player still standing in one is
      // hurt again once isProtected ends.
      if (collidesWithTrap && !isProtected) DecreaseLife();
      // Rounding down makes any speed below 1 count as standing: 0.8 becomes 0 and gets a push,
      // 1.2 becomes 1 and does not.
      if (walkActivated && std::floor(std::fabs(GetXVelocity())) == 0)
        setXVelocity(isFlipped() ? -moveVelocity : moveVelocity);
    }
  }
  verticalHandling();
  // Set last, so it replaces whatever drag or a collision left of the sideways speed. A kinematic
  // body is skipped because a scripted move is driving it.
  if (!isDead && walkActivated && isBodyDynamic()) setXVelocity(walkRight ? moveVelocity : -moveVelocity);
}

// Moves the left scroll limit forward and never back. With a camera width of 16 and a limit of 10,
// a player at x = 20 raises the limit to 12; back at x = 18 it would be 10, so 12 stays. The first
// test keeps the new limit above 0, and the last one stops the advance half a screen before the
// right bound.
void PlayerController::ratchetScrollLimit() {
  GameManager& g = GameManager::Instance();
  const float px = entity().position().x;
  const float h = g.cameraWidth * 0.5f;
  if (px > h && g.mapBoundsMin < px - h && px < g.mapBoundsMax - h) {
    g.mapBoundsMin = px - h;
    if (cameraCollider) cameraCollider->setPosition({g.mapBoundsMin, cameraCollider->position().y, 0});
  }
}

void PlayerController::checkFallOut() {
  // Pipe and balloon travel is exempt because its scripted path may leave the normal height range;
  // a won level can no longer be lost by falling.
  if (isEnteringBonus || levelWon_ || entity().position().y > -14) return;
  GameManager& g = GameManager::Instance();
  eng::SettingsStore::instance().setInt("DieWater", 1);
  g.posreplay = {g.checkpointPosition.x, g.checkpointPosition.y, 0};
  Die(false);
}

void PlayerController::verticalHandling() {
  if (!rigid) return;
  const float vy = GetYVelocity();
  if (vy < 0) {
    canIncreaseJump = false;
    if (isBodyDynamic()) rigid->setLinearDrag(0);
    // Extra fall speed in every step: jumps come down faster than they go up.
    if (!isSwimming || isDead) setYVelocity(vy - 1.5f);
    // Covers a fall that began without a jump. Comparing names avoids setting the same jump frame
    // again in every falling step.
    if (feetContact == 0 && shownSprite_ != frameName(jumpFrames, 0) && !isSwimming) {
      CancelWalkAnimation();
      SetJumpFrame();
    }
  } else if (!growingUp && !levelFinished) {
    rigid->setLinearDrag(3);
  }
}

// --- Body helpers ---------------------------------------------------------------------

float PlayerController::GetXVelocity() const { return rigid ? rigid->velocity().x : 0; }
float PlayerController::GetYVelocity() const { return rigid ? rigid->velocity().y : 0; }
bool PlayerController::isFalling() const { return GetYVelocity() < 0; }

void PlayerController::setVelocity(float vx, float vy) {
  if (rigid) rigid->setVelocity({vx, vy});
}
void PlayerController::setXVelocity(float vx) { setVelocity(vx, GetYVelocity()); }
void PlayerController::setYVelocity(float vy) { setVelocity(GetXVelocity(), vy); }

// False during scripted moves, which make the body kinematic, and also when there is no body;
// callers use it to leave speed and drag alone then.
bool PlayerController::isBodyDynamic() const {
  return rigid && rigid->bodyType() == eng::Rigidbody::BodyType::Dynamic;
}

void PlayerController::bodyToKinematicStopped() {
  if (!rigid) return;
  rigid->setBodyType(eng::Rigidbody::BodyType::Kinematic);
  rigid->setVelocity({0, 0});
}

void PlayerController::applyScales(bool big) {
  entity().setLocalScale(big ? bigScale : smallScale);
  if (spriteObject) spriteObject->setLocalScale(big ? bigSpriteScale : smallSpriteScale);
  // The small and the big character are separate drawings; the scale picks which one shows.
  bigLook_ = big;
  drawShownSprite();
}

namespace {

// How far a collider's body moved in the last physics step (nothing for a static collider).
eng::Vec2 lastStep(const eng::Collider& c) {
  const eng::Rigidbody* rb = c.attachedRigidbody();
  return rb ? rb->position() - rb->interpolatedPosition(0) : eng::Vec2{};
}

}  // namespace

// Entity positions sit at the feet, so the boxes themselves are compared: the player is over the
// other when the boxes overlap sideways and its feet are in the other's top half, or were above
// the other's top before this step (a fast fall sinks in deeper than half a short enemy).
bool PlayerController::isOverOtherObject(const eng::Entity* other) const {
  const auto* otherBox = other ? other->getComponent<eng::BoxCollider>() : nullptr;
  if (!coll || !otherBox) return false;
  const eng::Aabb mine = coll->bounds(), theirs = otherBox->bounds();
  const float reach = (mine.size().x + theirs.size().x) * 0.5f;
  // The boxes overlap sideways only if their centres are closer than half the summed widths:
  // widths 1 and 0.8 allow less than 0.9.
  if (std::fabs(mine.center().x - theirs.center().x) >= reach) return false;
  if (mine.min.y >= theirs.center().y) return true;
  constexpr float kSlack = 0.05f;  // a contact reported a step late still counts
  // Takes the last step back out of both heights. Feet now at 0.3 after falling 0.8 were at 1.1,
  // which is over an unmoving enemy whose top is at 1.0, although they are already below its
  // centre at 0.5.
  return mine.min.y - lastStep(*coll).y >= theirs.max.y - lastStep(*otherBox).y - kSlack;
}

// Gives half the drawn height in world units: 64 pixels at 32 per unit and a scale of 1.5 make 3,
// so the result is 1.5. The absolute value keeps a mirrored scale from turning it negative.
float PlayerController::rendererHeight() const {
  const eng::Sprite* s = render ? render->sprite() : nullptr;
  if (!s || s->pixelsPerUnit <= 0) return 0;
  const float h = static_cast<float>(s->rect.h) / s->pixelsPerUnit;
  return std::fabs(h * render->entity().lossyScale().y) * 0.5f;
}

// --- Frames ---------------------------------------------------------------------------

const std::string& PlayerController::frameName(const FrameSet& set, int index) const {
  if (playerColor < 0 || static_cast<size_t>(playerColor) >= set.size()) return kNoSprite;
  const auto& frames = set[static_cast<size_t>(playerColor)].array;
  if (index < 0 || static_cast<size_t>(index) >= frames.size()) return kNoSprite;
  return frames[static_cast<size_t>(index)];
}

// Keeps a pointer to the set, not a copy, so the set must outlive its time on show. The name is
// looked up with the playerColor of this moment; a later colour change needs another call.
void PlayerController::setRendererSprite(const FrameSet& array, int index) {
  currentFrameArray = &array;
  currentFrameIndex = index;
  shownSprite_ = frameName(array, index);
  drawShownSprite();
}

void PlayerController::drawShownSprite() {
  // A missing frame leaves the previous picture up.
  if (!render || shownSprite_.empty()) return;
  auto it = sizedNames_.find(shownSprite_);
  if (it == sizedNames_.end()) {
    // Both slots start as the plain name, so a name without the marker serves both looks. For
    // example, "walk{size}1" becomes "walksmall1" and "walkbig1".
    std::array<std::string, 2> names{shownSprite_, shownSprite_};
    const size_t at = shownSprite_.find("{size}");
    if (at != std::string::npos) {
      names[0].replace(at, 6, "small");
      names[1].replace(at, 6, "big");
    }
    it = sizedNames_.emplace(shownSprite_, std::move(names)).first;
  }
  render->setSprite(it->second[bigLook_ ? 1 : 0]);
}

void PlayerController::showCurrentFrame() {
  if (currentFrameArray) setRendererSprite(*currentFrameArray, currentFrameIndex);
}

void PlayerController::SetJumpFrame() {
  if (isDead) return;
  if (isSwimming) {
    // A stroke cycle still running is left to finish, so two routines never compete for the
    // sprite.
    if (swimAnimationinished) SwimAnimation();
    return;
  }
  setRendererSprite(jumpFrames, 0);
}

void PlayerController::SetIdleFrame() {
  if (!isDead) setRendererSprite(idleFrames, 0);
}

void PlayerController::SetSquatFrame() {
  if (!isDead) setRendererSprite(squatFrames, 0);
}

// Shows one frame and schedules itself again, so the cycle ends by itself once the condition
// fails. A strip of 4 frames runs 0, 1, 2, 0. A changed animationSpeed counts from the next
// scheduling on.
void PlayerController::WalkAnimation() {
  if (!((!isDead && walkActivated && feetContact >= 1) || levelFinished)) return;
  const int frames = walkFrames.empty() ? 0 : static_cast<int>(walkFrames[0].array.size());
  // The last frame of the walk strip is left out of the cycle.
  currentFrame = frames >= 2 ? (currentFrame + 1) % (frames - 1) : 0;
  setRendererSprite(walkFrames, currentFrame);
  invoke(&PlayerController::WalkAnimation, animationSpeed);
}

void PlayerController::CancelWalkAnimation() { cancelInvoke(&PlayerController::WalkAnimation); }

void PlayerController::ResumeWalkAnimation() {
  if (!walkActivated)
    setXVelocity(0);
  else
    WalkAnimation();
}

void PlayerController::SwimAnimation() { startRoutine(SwimRoutine()); }

eng::Routine PlayerController::SwimRoutine() {
  if (isDead) co_return;
  const int frames = swimFrames.empty() ? 0 : static_cast<int>(swimFrames[0].array.size());
  if (frames == 0) co_return;  // nothing to show, and a restart would spin
  swimAnimationinished = false;
  for (int i = 0;; ++i) {
    if (i >= frames) {
      // Raised before the restart, because the new run lowers it again.
      swimAnimationinished = true;
      if (feetContact == 0 && !isDead) SwimAnimation();
      co_return;
    }
    // On the ground the cycle keeps its timing but draws nothing, so it cannot overwrite idle or
    // walk frames.
    if (feetContact == 0 && !isDead) setRendererSprite(swimFrames, i);
    co_await eng::wait(animationSpeedSlow);
  }
}

// --- Sensors --------------------------------------------------------------------------

void PlayerController::IncreaseFeetContact() { ++feetContact; }

// The count stops at 0 even if an exit arrives without its enter. Leaving one of two ground boxes
// only lowers it to 1 and changes nothing else; the air frame waits for 0.
void PlayerController::DecreaseFeetContact() {
  if (feetContact >= 1) --feetContact;
  if (feetContact != 0) return;
  CancelWalkAnimation();
  SetJumpFrame();
  // A running player that leaves an edge gets a small lift.
  if (moveVelocity == moveVelocityFast && GetYVelocity() <= 0) setYVelocity(3.8f);
}

void PlayerController::TriggerEnter2DPlayerFeet(eng::Collider& other) {
  if (other.entity().tag != "Physics" || levelFinished || isDead) return;
  // Read before the count goes up, so stepping onto a second ground box neither stops the player
  // nor starts the walk cycle again.
  const bool landing = feetContact == 0;
  IncreaseFeetContact();
  if (landing) {
    if (!walkActivated) {
      setXVelocity(0);
      SetIdleFrame();
    } else {
      WalkAnimation();
    }
  }
  if (isSwimming) {
    moveVelocity = moveVelocitySwimSlow;
    ChangeVelocity();
  }
}

void PlayerController::TriggerStay2DPlayerFeet(eng::Collider& other) {
  if (other.entity().tag != "Physics" || isDead || isEnteringBonus || feetContact != 0) return;
  feetContact = 1;  // repairs a missed enter
}

void PlayerController::TriggerExit2DPlayerFeet(eng::Collider& other) {
  // Exits during bonus travel are ignored, because MoveToBonus and ExitBonusFinish set the count
  // themselves on arrival.
  if (other.entity().tag != "Physics" || isDead || isEnteringBonus) return;
  DecreaseFeetContact();
  // Open-water speed only once no ground is left under the feet: stepping from one ground box to the
  // next keeps the speed of swimming along the floor.
  if (isSwimming && feetContact == 0) {
    moveVelocity = moveVelocitySwimFast;
    ChangeVelocity();
  }
}

void PlayerController::TriggerExit2D(eng::Collider& other) {
  const std::string& tag = other.entity().tag;
  if (tag == "Trap")
    collidesWithTrap = false;
  else if (tag == "BonusEnter")
    collidesWithBonusEnter = false;
  else if (tag == "BonusExit")
    collidesWithBonusExit = false;
}

}  // namespace game
