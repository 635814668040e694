// PlayerController: power levels, the grow/shrink flicker, the blink after a hit, star power, the
// death routine and the level timer.
#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "game/level/GameManager.h"
#include "game/menu/StaticStrings.h"
#include "game/player/PlayerCameraLink.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSounds.h"
#include "game/ui/GameMenusController.h"

namespace game {

namespace {
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kMagenta{1, 0, 1, 1};
}  // namespace

// --- Power transitions -------------------------------------------------------------------

void PlayerController::IncreaseLife() {
  if (lifes <= 2) ++lifes;
  if (lifes == 2) {
    GrowAnimation(true, false);
  } else if (lifes >= 3) {
    canShot = true;
    GrowAnimation(true, true);
  }
}

void PlayerController::IncreaseLifeTo(int life) {
  lifes = life;
  if (life == 3) {
    canShot = true;
    GrowAnimation(true, true);
  } else if (life == 2) {
    GrowAnimation(true, false);
  }
}

void PlayerController::DecreaseLife() {
  // Two hits in one step must not start the death twice; a won level cannot be lost again.
  if (isDead || levelWon_) return;
  if (lifes >= 2) {
    PlayerSounds::Decrease();
    lifes = 1;
    GrowAnimation(false, false);
    canShot = false;
    playerColor = 0;
    showCurrentFrame();
  } else {
    Die(true);
  }
}

void PlayerController::GrowAnimation(bool growUp, bool shotState) {
  startRoutine(GrowRoutine(growUp, shotState));
}

eng::Routine PlayerController::GrowRoutine(bool growUp, bool shotState) {
  CancelWalkAnimation();
  growingUp = true;
  isProtected = true;
  if (growUp) {
    PlayerSounds::Growup();
  } else {
    playerColor = 0;
    showCurrentFrame();
    StartProtectedAnimation(0);
  }
  // The body holds still while the look changes.
  velocityBeforeGrow_ = rigid ? rigid->velocity() : eng::Vec2{};
  bodyToKinematicStopped();
  if (shotState) applyScales(true);
  for (int i = 0; i < 5; ++i) {
    const bool even = i % 2 == 0;
    if (growUp && shotState) {
      playerColor = even ? 1 : 0;
      showCurrentFrame();
    } else if (growUp) {
      applyScales(even);
    } else {
      applyScales(!even);
    }
    co_await eng::wait(growAnimationDelay);
  }
  if (rigid && !isDead) {
    rigid->setBodyType(eng::Rigidbody::BodyType::Dynamic);
    rigid->setVelocity(velocityBeforeGrow_);
  }
  // A star that is still on keeps the player protected past the growth.
  if (growUp) isProtected = isProtectedByStar;
  const bool poseFrame = currentFrameArray == &squatFrames || currentFrameArray == &shotFrames ||
                         currentFrameArray == &dieFrames;
  if (poseFrame || (feetContact >= 1 && !walkActivated)) SetIdleFrame();
  growingUp = false;
  ResumeWalkAnimation();
}

// --- Blink after a hit and star power ------------------------------------------------------

void PlayerController::StartProtectedAnimation(int i) {
  constexpr int kLoops = StaticStrings::ProtectLoops;
  constexpr double kStep = 0.1;
  if (i >= kLoops) {
    isProtected = isProtectedByStar;
    return;
  }
  // Steps i..15 fade to 0.4 (even) or 1.0 (odd), 0.1 s each. They run as one tween so that the
  // steps do not lose a frame each at their joins: the protection lasts exactly 1.6 s.
  eng::SpriteRenderer* look = render;
  const float startAlpha = look ? look->color().a : 1.0f;
  tweens()
      .value(&entity(), static_cast<float>(i), static_cast<float>(kLoops), (kLoops - i) * kStep)
      .channel(kBlinkChannel)
      .onUpdate([look, i, startAlpha](float step) {
        if (!look) return;
        const int at = std::min(static_cast<int>(step), kLoops - 1);
        const float target = at % 2 == 0 ? 0.4f : 1.0f;
        const float from = at == i ? startAlpha : (at % 2 == 0 ? 1.0f : 0.4f);
        eng::Color c = look->color();
        c.a = eng::lerp(from, target, std::clamp(step - static_cast<float>(at), 0.0f, 1.0f));
        look->setColor(c);
      })
      .onComplete([this] {
        if (render) render->setColor({render->color().r, render->color().g, render->color().b, 1});
        // A star caught during the blink outlasts it, and so does a pipe ride.
        isProtected = isProtectedByStar || pipeTravel_;
      });
}

void PlayerController::StartProtectedByStar(int i) {
  if (i == 0) {
    isProtected = true;
    isProtectedByStar = true;
    tweens().stop(&entity(), kStarChannel);  // a second star restarts the flashing, never doubles it
    PlayerSounds::StarMusic();
  } else if (!isProtectedByStar) {
    DisableProtectedByStar();
    return;
  }
  tweens().tint(&entity(), i % 2 == 0 ? kMagenta : kWhite, 0.15).channel(kStarChannel).onComplete([this, i] {
    StartProtectedByStar(i + 1);
  });
}

void PlayerController::DisableProtectedByStar() {
  // Only the look's tweens stop; a pipe ride or the goal walk keeps moving.
  tweens().stop(&entity(), kStarChannel);
  tweens().stop(&entity(), kBlinkChannel);
  isProtected = pipeTravel_;
  isProtectedByStar = false;
  tweens().tint(&entity(), kWhite, 0).channel(kStarChannel);
  if (render) render->setColor(kWhite);
}

// --- Death ------------------------------------------------------------------------------------

void PlayerController::Die(bool addForce) {
  if (isDead || levelWon_) return;
  startRoutine(DieRoutine(addForce));
}

eng::Routine PlayerController::DieRoutine(bool addForce) {
  GameManager& g = GameManager::Instance();
  eng::SettingsStore& prefs = eng::SettingsStore::instance();
  if (prefs.getInt("DieWater") == 1) {
    eng::logLine("chơi lại khi xem videos");
    prefs.setInt("DieWater", 0);
  } else {
    g.posreplay = {g.checkpointPosition.x, g.checkpointPosition.y, 0};
  }
  g.replaybuygem = true;
  PlayerSounds::GameOver();
  PlayerSounds::MuteMusic(true);
  prefs.setString(StaticStrings::PrefsPlayerState, "");
  StopTimer();
  lifes = 0;
  PlayerCameraLink::follow(nullptr);
  if (g.GameGUICanvas) g.GameGUICanvas->setActive(false);
  isDead = true;
  walkActivated = false;
  setRendererSprite(dieFrames, 0);
  bodyToKinematicStopped();
  if (addForce) {
    co_await eng::wait(0.8);
    // The death jump: up and backwards, then through the ground and out of the level.
    if (coll) coll->setTrigger(true);
    if (rigid) {
      rigid->setBodyType(eng::Rigidbody::BodyType::Dynamic);
      rigid->addImpulse(isFlipped() ? eng::Vec2{30, 40} : eng::Vec2{-30, 40});
    }
    co_await eng::wait(2);
  } else {
    co_await eng::wait(1.5);
  }
  if (GameMenusController* menus = GameManager::Instance().gameMenusController.get()) {
    if (time <= 0)
      menus->TimeoutShow();
    else
      menus->GameOverShow();
  }
}

// --- Level timer --------------------------------------------------------------------------------

void PlayerController::startTimer() {
  cancelInvoke(&PlayerController::CountDown);  // started twice, it must still tick once per 0.5 s
  invokeRepeating(&PlayerController::CountDown, 0.5, 0.5);
}

void PlayerController::StopTimer() { cancelInvoke(&PlayerController::CountDown); }

void PlayerController::CountDown() {
  GameMenusController* menus = GameManager::Instance().gameMenusController.get();
  if (time >= 1) {
    if (time == StaticStrings::PlayHurryUpSoundWhenTime) {
      if (menus) menus->ShowHurryUpText();
      PlayerSounds::RunningTime();
    }
    time -= 1;
    if (menus) menus->UpdateTimeText(time);
  } else if (time == 0) {
    StopTimer();
    Die(true);
  }
}

}  // namespace game
