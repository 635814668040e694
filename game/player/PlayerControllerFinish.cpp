// PlayerController: the goal sequence (flag bonus, slide down the pole, walk into the castle, fade)
// and the level result it ends with.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiText.h"
#include "game/level/GameManager.h"
#include "game/menu/StaticStrings.h"
#include "game/player/LevelScore.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSounds.h"
#include "game/ui/GameMenusController.h"

namespace game {

namespace {

GameMenusController* menus() { return GameManager::Instance().gameMenusController.get(); }

}  // namespace

void PlayerController::TouchFinishFlag(eng::Entity& flag) {
  if (levelFinished) return;
  PlayerSounds::MuteMusic(true);
  PlayerSounds::FlagDown();
  const float playerY = entity().position().y;
  const int bonus = LevelScore::FlagBonus(playerY - flag.position().y + 7);
  GameManager& g = GameManager::Instance();
  g.score = eng::addSaturating(g.score, bonus);  // straight into the score: the HUD is going away

  ScoreText = scene().find("FinishScoreText");
  if (eng::Entity* text = ScoreText.get()) {
    if (auto* t = text->getComponent<eng::TextRenderer>()) t->text = std::to_string(bonus);
    UpdateScoreTextAlpha(1);
    text->setPosition({text->position().x, playerY + 3, 0});
    tweens().moveY(text, playerY + 7, 1).ease(eng::Ease::Linear);
    tweens().value(text, 1, 0, 0.3).delay(1).ease(eng::Ease::Linear).onUpdate([this](float alpha) {
      UpdateScoreTextAlpha(alpha);
    });
  }
  flagObject = scene().find("WavingFlag");
  LevelFinish(flag.position().x);
}

void PlayerController::UpdateScoreTextAlpha(float val) {
  if (!ScoreText) return;
  if (auto* t = ScoreText->getComponent<eng::TextRenderer>()) t->setColor({1, 1, 1, val});
}

void PlayerController::LevelFinish(float x) {
  StopTimer();
  if (GameMenusController* m = menus()) m->HideMainGUI();
  walkActivated = false;
  levelFinished = true;
  isEnteringBonus = true;
  isProtected = true;
  SetJumpFrame();
  bodyToKinematicStopped();
  animationSpeed = animationSpeedSlow;
  const float side = lifes == 1 ? 0.75f : 1.0f;
  entity().setPosition({x - side, std::min(entity().position().y, 3.25f), 0});
  if (coll) coll->setEnabled(false);
  tweens().moveY(&entity(), kPoleBottom, 1.017).ease(eng::Ease::Linear).onComplete([this, x] {
    MoveToCastle(x);
  });
  if (eng::Entity* flagEntity = flagObject.get())
    tweens().moveY(flagEntity, flagEntity->position().y - kFlagDrop, 2).ease(eng::Ease::Linear);
}

void PlayerController::MoveToCastle(float x) {
  WalkAnimation();
  tweens().moveX(&entity(), x + kCastleDoor, 2).ease(eng::Ease::Linear).onComplete([this] {
    FinishCastle();
  });
}

void PlayerController::FinishCastle() {
  CancelWalkAnimation();
  SetIdleFrame();
  tweens().fade(&entity(), 0, 1).ease(eng::Ease::Linear).onComplete([this] { LevelFinished(false); });
}

// --- The level result -------------------------------------------------------------------------

void PlayerController::LevelFinished(bool gameComplete) {
  // One result per finish, however the sequence or a boss comes to call it.
  if (resultWritten_) return;
  resultWritten_ = true;
  WinLevel();
  // A boss ends the level without the goal sequence: the player stops taking part in it here, as
  // the slide down the pole makes it do (no input, no ghosts, no star music handed back).
  if (!levelFinished) {
    levelFinished = true;
    walkActivated = false;
  }
  GameManager& g = GameManager::Instance();
  eng::SettingsStore& prefs = eng::SettingsStore::instance();
  GameMenusController* m = menus();
  g.checkpointReached = false;
  if (m) m->LevelFinishShow(gameComplete);

  const int n = g.CurrentLevel, score = g.score, maxScore = g.maxScore;
  const std::string level = std::to_string(n), next = std::to_string(n + 1);
  const int stars = LevelScore::Stars(score, maxScore);
  const std::string pointsKey = StaticStrings::PrefsPoints + level;
  const std::string starsKey = StaticStrings::PrefsStars + level;
  if (score > LevelScore::ReadStoredNumber(prefs, pointsKey)) {
    LevelScore::ReadStoredNumber(prefs, starsKey);  // a damaged value is kept aside before it goes
    prefs.setInt(pointsKey, score);
    prefs.setInt(starsKey, stars);
  }
  if (prefs.getInt(StaticStrings::BuyTrialmap) != 1) {
    if (n + 1 > prefs.getInt(StaticStrings::PrefsMaxUnlockedLvl) && n + 1 <= StaticStrings::LevelsCount)
      prefs.setInt(StaticStrings::PrefsMaxUnlockedLvl, n + 1);
    prefs.setInt(StaticStrings::PrefsUnlockedLevels + next, 1);
    prefs.addInt(StaticStrings::PrefsGems, LevelScore::WorldGemGift(n));
  }
  prefs.addInt(StaticStrings::PrefsGems, LevelScore::PositionGemGift(n));
  prefs.setString(StaticStrings::PrefsPlayerState, std::to_string(lifes) + ";" + level);

  if (m) {
    m->UpdateLevelFinishScoreText(score);
    m->UpdateLevelFinishCoinsText();
  }
  CountDownGem();
  if (m) {
    m->EnableLevelFinishButtons();
    if (stars >= 2) m->UpdateLevelFinishStars(1);
    if (stars >= 3) m->UpdateLevelFinishStars(2);
  }
}

void PlayerController::CountDownGem() { startRoutine(CountDownGemRoutine()); }

eng::Routine PlayerController::CountDownGemRoutine() {
  const int balance = eng::SettingsStore::instance().getInt(StaticStrings::PrefsGems);
  auto show = [](int counter) {
    if (GameMenusController* m = menus(); m && m->gemfinish)
      m->gemfinish->text = LevelScore::CountUpText(counter);
  };
  const int step = balance / 10;
  // Under ten gems there are no tenths to count in: the balance shows at once.
  if (step <= 0) {
    show(balance);
    co_return;
  }
  int counter = 0;
  while (counter < balance) {
    // The last tenth stops at the balance: the panel never shows more gems than the player has.
    counter = std::min(eng::addSaturating(counter, step), balance);
    show(counter);
    co_await WaitForRealSeconds(0.05);
  }
}

eng::WaitAwaiter PlayerController::WaitForRealSeconds(double seconds) { return eng::waitRealtime(seconds); }

}  // namespace game
