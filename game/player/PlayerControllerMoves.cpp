// PlayerController: walking, running, jumping, squatting, facing, the keyboard and the shots.
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSounds.h"

namespace game {

namespace {
// Zero counts as positive, so callers test for a zero speed first; without that test a player at
// rest would be sent off to the right.
float sign(float v) { return v < 0 ? -1.0f : 1.0f; }
}  // namespace

void PlayerController::StartWalk(bool GoLeft) {
  if (isEnteringBonus || isDead || growingUp) return;
  if (walkActivated) {
    // While walking, only a real turn (against the current motion) is taken.
    const float vx = GetXVelocity();
    // A walk at -11 with GoLeft false is a turn, while 11 with GoLeft false is a repeat and is
    // dropped. At speed 0 neither half holds, so the press is dropped too.
    const bool turns = (vx < 0 && !GoLeft) || (vx > 0 && GoLeft);
    if (!turns) return;
  }
  walkActivated = true;
  CancelWalkAnimation();
  walkRight = !GoLeft;
  Flip(GoLeft);
  // In the air only the flag and the facing change; the current frame stays.
  if (feetContact > 0) WalkAnimation();
}

void PlayerController::CancelWalk() {
  // The goal sequence plays its own walk to the castle, which a late key release must not stop.
  if (levelFinished) return;
  walkActivated = false;
  CancelWalkAnimation();
  // A dead player keeps its velocity, or a key release would cancel the sideways push of the death
  // jump.
  if (isDead) return;
  setXVelocity(0);
  if (feetContact > 0 && !growingUp && !isEnteringBonus) setRendererSprite(idleFrames, 0);
}

// Changes both the speed for later walking and the motion under way: with the defaults, -11
// becomes -18. In water it does nothing, so the swim speed stays.
void PlayerController::RunFast() {
  if (isSwimming || growingUp) return;
  animationSpeed = animationSpeedFast;
  moveVelocity = moveVelocityFast;
  const float vx = GetXVelocity();
  if (vx != 0) setXVelocity(sign(vx) * moveVelocityFast);
}

void PlayerController::CancelRunFast() {
  if (growingUp) return;
  animationSpeed = animationSpeedSlow;
  moveVelocity = moveVelocitySlow;
  const float vx = GetXVelocity();
  if (!isDead && vx != 0) setXVelocity(sign(vx) * moveVelocitySlow);
}

// Applies the present moveVelocity to motion under way and keeps its direction; a player at rest
// stays at rest.
void PlayerController::ChangeVelocity() {
  const float vx = GetXVelocity();
  if (vx != 0) setXVelocity(sign(vx) * moveVelocity);
}

void PlayerController::Jump() {
  if (isEnteringBonus || isDead || growingUp) return;
  const eng::Vec3 p = entity().position();
  if (isSwimming) {
    // A stroke, allowed in open water.
    PlayerSounds::JumpWater();
    // The speed is set, not added, so quick strokes do not pile up. Strokes need no ground contact
    // and start no IncreaseJump.
    setYVelocity(jumpDistanceSwim);
    if (!bubble.empty() && scene().engine() && scene().engine()->templates().has(bubble))
      scene().instantiate(bubble, {p.x + (isFlipped() ? -1.0f : 1.0f), p.y + 1.4f, 0});
    return;
  }
  if (feetContact <= 0) return;
  PlayerSounds::JumpNormal();
  canIncreaseJump = true;
  CancelWalkAnimation();
  setRendererSprite(jumpFrames, 0);
  jumpStart = p.y;
  setYVelocity(jumpDistance);
  // Drops a repeat left from an earlier jump, so that two never run at once.
  cancelInvoke(&PlayerController::IncreaseJump);
  invokeRepeating(&PlayerController::IncreaseJump, 0.01, 0.01);
}

// Runs every 0.01 s after a jump and renews the full speed while the key is held. From a start at
// y 2 the renewal ends near y 7.1, and gravity does the rest. The speed test keeps a jump stopped
// by a ceiling from being launched again.
void PlayerController::IncreaseJump() {
  if (!canIncreaseJump || isSwimming) return;
  if (entity().position().y - jumpStart < 5.1f && GetYVelocity() > 3) setYVelocity(jumpDistance);
}

// Letting go early gives a lower jump: the present speed stays but is no longer renewed.
void PlayerController::cancelCanIncreaseJump() {
  cancelInvoke(&PlayerController::IncreaseJump);
  canIncreaseJump = false;
}

void PlayerController::JumpEnemy() {
  PlayerSounds::EnemyStomp();
  // A repeat from the jump before the stomp may still be running; clearing the flag keeps a held
  // key from stretching the bounce.
  canIncreaseJump = false;
  CancelWalkAnimation();
  setRendererSprite(jumpFrames, 0);
  jumpStart = entity().position().y;
  setYVelocity(jumpDistance);
}

void PlayerController::Squat() {
  if (isEnteringBonus || isDead || growingUp) return;
  // Only at rest: drifting, even vertically, neither squats nor enters a pipe.
  if (GetXVelocity() != 0 || GetYVelocity() != 0) return;
  SetSquatFrame();
  if (collidesWithBonusEnter || collidesWithBonusExit) SinkIntoPipe();
}

void PlayerController::Flip(bool GoLeft) {
  eng::Vec3 r = entity().localRotation();
  r.y = GoLeft ? 180.0f : 0.0f;
  entity().setLocalRotation(r);
}

// The exact comparison relies on Flip writing 180 itself; any other angle counts as facing right.
bool PlayerController::isFlipped() const { return entity().localRotation().y == 180.0f; }

// --- Keyboard (and gamepad, which arrives as the same keys) ------------------------------

void PlayerController::KeyboardKeys() {
  // Releases are handled during growth too, so a key let go then does not leave the player walking
  // or running afterwards.
  keyReleases();
  if (!growingUp) keyPresses();
}

void PlayerController::keyReleases() {
  const eng::Input& in = eng::Input::instance();
  if (in.keyUp(SDL_SCANCODE_LEFT)) CancelWalk();
  if (in.keyUp(SDL_SCANCODE_RIGHT)) CancelWalk();
  // Ends the squat: on the ground CancelWalk puts the idle frame back.
  if (in.keyUp(SDL_SCANCODE_DOWN)) CancelWalk();
  if (in.keyUp(SDL_SCANCODE_Z)) {
    CancelRunFast();
    // Shot clears this flag, so each shot needs a new press.
    canShotNow = true;
  }
  if (in.keyUp(SDL_SCANCODE_SPACE)) cancelCanIncreaseJump();
}

void PlayerController::keyPresses() {
  const eng::Input& in = eng::Input::instance();
  if (in.keyDown(SDL_SCANCODE_LEFT)) StartWalk(true);
  if (in.keyDown(SDL_SCANCODE_RIGHT)) StartWalk(false);
  if (in.keyDown(SDL_SCANCODE_DOWN)) Squat();
  if (in.keyDown(SDL_SCANCODE_SPACE)) Jump();
  if (in.keyDown(SDL_SCANCODE_Z)) {
    Shot();
    RunFast();
  }
}

// --- Shots ------------------------------------------------------------------------------

void PlayerController::Shot() {
  if (!canShotNow || !canShot || isEnteringBonus || growingUp || isDead) return;
  PlayerSounds::Shot();
  canShotNow = false;
  const eng::Vec3 p = entity().position();
  // The offset is to the right whatever the facing.
  if (!BulletPrefab.empty()) scene().instantiate(BulletPrefab, {p.x + 0.71f, p.y + 1.4f, 0});
  // A swimmer keeps its swim frames, so there is no pose to undo later.
  if (isSwimming) return;
  CancelWalkAnimation();
  setRendererSprite(shotFrames, 0);
  invoke(&PlayerController::resumeAfterShot, 0.16);
}

// Picks the frame from the state when the pose ends, since the player may have landed, left the
// ground or stopped within those 0.16 s.
void PlayerController::resumeAfterShot() {
  if (walkActivated) {
    if (feetContact != 0)
      ResumeWalkAnimation();
    else
      SetJumpFrame();
  } else if (feetContact == 0) {
    SetJumpFrame();
  } else if (!isDead) {
    setRendererSprite(idleFrames, 0);
  }
}

}  // namespace game
