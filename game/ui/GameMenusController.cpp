/*
 * Runs the in-level interface: it writes the HUD, opens and closes the pause, store and death
 * panels, and loads the next scene when the player restarts or quits. Awake registers the object
 * with GameManager and caches the text components; Start then sets the opening state of the panels
 * and subscribes to application events. After that, Update turns Escape into a pause or a resume.
 * Opening a panel sets GUIActive, stops game time and mutes the music together, and ResumeGame
 * undoes all three. The score lives in GameManager, while coins and gems live in the settings
 * store.
 */
#include "game/ui/GameMenusController.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiText.h"
#include "game/level/GameManager.h"
#include "game/menu/StaticStrings.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSounds.h"
#include "game/services/Media.h"

namespace game {

namespace {
// Gives null both for an empty reference and for an entity without a text component, so callers
// need only one check.
eng::UiText* textOf(const eng::Ref<eng::Entity>& e) { return e ? e->getComponent<eng::UiText>() : nullptr; }
}  // namespace

void GameMenusController::setText(const eng::Ref<eng::Entity>& e, const std::string& text) {
  if (eng::UiText* t = textOf(e)) t->text = text;
}

void GameMenusController::setShown(const eng::Ref<eng::Entity>& e, bool on) {
  if (e) e->setActive(on);
}

// --- Scene start --------------------------------------------------------------------------

void GameMenusController::Awake() {
  // Registered at creation, so the player's own set-up (which restores the score) finds the HUD.
  GameManager::Instance().gameMenusController = this;
  // Looked up once here; the HUD updates test these pointers, so a text reference assigned after
  // Awake is not picked up by them.
  ScoreTextText = textOf(ScoreText);
  TimeTextText = textOf(TimeText);
  CoinsTextText = textOf(CoinsText);
  GemsTextText = textOf(GemsText);
  GemsLossTextText = textOf(GemsLossText);
}

void GameMenusController::Start() {
  GameManager& g = GameManager::Instance();
  eng::SettingsStore& prefs = eng::SettingsStore::instance();
  const int coins = prefs.getInt(StaticStrings::PrefsCoins);
  const int gems = prefs.getInt(StaticStrings::PrefsGems);
  eng::logLine("coins " + std::to_string(coins) + " gems " + std::to_string(gems));
  eng::Application::instance().keepScreenAwake(true);
  g.gameMenusController = this;
  // RestartLevel can load this scene from a death or pause panel that left the time scale at 0;
  // without this line the new level would begin stopped.
  eng::Time::setTimeScale(1);
  // The HUD stays hidden until AnimateStartGame::hide calls ShowControlsGUI.
  setShown(MainGUI, false);
  setShown(GetReadyGUI, true);
  g.GameGUICanvas = MainGUI.get();
  setShown(LoadingGUI, true);
  setShown(StoreGUI, false);
  setShown(HurryUpGUI, false);
  setShown(RateGUI, false);
  if (GemsTextText) GemsTextText->text = "Gem: " + std::to_string(gems);
  if (CoinsTextText) CoinsTextText->text = "Coin: " + std::to_string(coins);
  if (GemsLossTextText) GemsLossTextText->text = std::to_string(g.gemloss);
  if (TimeTextText)
    TimeTextText->text = StaticStrings::timeText + " " + std::to_string(StaticStrings::TimeForLevel);
  InitTexts();
  controlsWanted_ = eng::Application::hasTouchScreen();
  // The callback captures this, so the subscription must not outlive the object; OnDestroy resets
  // it.
  lifecycle_ = eng::Application::instance().subscribe([this](eng::LifecycleEvent e) {
    const bool leaving =
        e == eng::LifecycleEvent::WillEnterBackground || e == eng::LifecycleEvent::DidEnterBackground;
    // GUIActive keeps the pause panel from opening over a store, death or finish panel, and
    // gameStarted keeps it from opening during the "Get Ready" overlay.
    if (leaving && !GUIActive && GameManager::Instance().gameStarted) PauseGame();
  });
}

// Two of these are only starting values: showDeathPanel replaces the timeout title, and
// LevelFinishShow replaces the level-complete title after the last boss.
void GameMenusController::InitTexts() {
  setText(PauseText, StaticStrings::pauseText);
  setText(TimeoutText, StaticStrings::timeoutText);
  setText(LevelCompleteText, StaticStrings::levelCompleteText);
  setText(HurryUpText, StaticStrings::hurryUpText);
}

void GameMenusController::OnDestroy() { lifecycle_.reset(); }

void GameMenusController::Update() {
  const eng::Input& in = eng::Input::instance();
  // A finger on the screen means a touch screen: from then on the on-screen controls show.
  if (!controlsWanted_) {
    // Pointer id 0 does not count as a finger here. One qualifying press is enough, so the loop
    // stops at the first.
    for (const eng::PointerEvent& e : in.pointerEvents())
      if (e.pointerId >= 1 && e.phase == eng::PointerEvent::Phase::Down) {
        controlsWanted_ = true;
        applyControlsVisibility();
        break;
      }
  }
  // Escape (the gamepad's Start) pauses and resumes, unless an advert has the screen.
  if (in.keyDown(SDL_SCANCODE_ESCAPE) && !Media::FullScreenAdvertShowing()) {
    // Either panel closes through ResumeGame. With a death or finish panel up, GUIActive is true
    // and neither branch runs, so the key does nothing.
    if ((PauseGUI && PauseGUI->activeSelf()) || (StoreGUI && StoreGUI->activeSelf()))
      ResumeGame();
    else if (!GUIActive && GameManager::Instance().gameStarted)
      PauseGame();
  }
}

// --- HUD ------------------------------------------------------------------------------------

void GameMenusController::UpdateScoreText(int score, bool reset) {
  // With reset the argument is the new total, otherwise it is an increment: from 300, (50, false)
  // gives 350 and (50, true) gives 50. The total is stored even when the HUD has no score text.
  GameManager& g = GameManager::Instance();
  if (!reset) score = eng::addSaturating(g.score, score);
  g.score = score;
  if (ScoreTextText) ScoreTextText->text = StaticStrings::scoreText + " " + std::to_string(score);
}

// Takes a change, not a total, and ignores the second argument. The credit goes to the settings
// store before the text check, so it does not depend on the HUD having a coin text.
void GameMenusController::UpdateCoinsText(int coins, bool /*reset*/) {
  const int balance = eng::SettingsStore::instance().addInt(StaticStrings::PrefsCoins, coins);
  if (CoinsTextText) CoinsTextText->text = StaticStrings::coinsText + "\n " + std::to_string(balance);
}

// Works like UpdateCoinsText. Continue::Yes also comes through here after it has subtracted its
// price, so a call both credits the amount and redraws the reduced balance.
void GameMenusController::UpdateGemsText(int gems, bool /*reset*/) {
  const int balance = eng::SettingsStore::instance().addInt(StaticStrings::PrefsGems, gems);
  if (GemsTextText) GemsTextText->text = StaticStrings::gemsText + "\n " + std::to_string(balance);
}

void GameMenusController::UpdateTimeText(int time) {
  if (TimeTextText) TimeTextText->text = StaticStrings::timeText + " " + std::to_string(time);
}

void GameMenusController::ShowHurryUpText() {
  setShown(HurryUpGUI, true);
  invoke(&GameMenusController::HideHurryUp, 5);
}

void GameMenusController::HideHurryUp() { setShown(HurryUpGUI, false); }

void GameMenusController::HideMainGUI() { setShown(MainGUI, false); }

// Showing the HUD goes together with the controls check, so the on-screen controls follow the
// current choice after each resume.
void GameMenusController::ShowControlsGUI() {
  setShown(MainGUI, true);
  applyControlsVisibility();
}

// The configuration switch wins: with EnableOnScreenControls off, neither a touch nor the toggle
// brings the controls up.
void GameMenusController::applyControlsVisibility() {
  setShown(ControlsGUI, StaticStrings::EnableOnScreenControls && controlsWanted_);
}

void GameMenusController::ToggleOnScreenControls() {
  controlsWanted_ = !controlsWanted_;
  applyControlsVisibility();
}

void GameMenusController::HideGUIS() { setShown(GUIS, false); }
void GameMenusController::ShowGUIS() { setShown(GUIS, true); }

// --- Pause and start ---------------------------------------------------------------------------

bool GameMenusController::mayPause() const {
  // With no player registered neither test applies and pausing is allowed.
  const PlayerController* player = GameManager::Instance().playerController.get();
  if (player && player->isLevelFinished()) return false;
  // The death routine ends in its own panel; a pause over it would only hold the fall.
  return !(player && player->GetDead());
}

void GameMenusController::PauseGame() {
  // Tested before anything else, so a refused pause shows no advert and leaves music and time
  // alone.
  if (!mayPause()) return;
  showInterstitial();
  if (Media::BannerLoaded()) Media::Show(Media::Type::Banner, nullptr, nullptr);
  PlayerSounds::MuteMusic(true);
  GUIActive = true;
  eng::Time::setTimeScale(0);
  setShown(MainGUI, false);
  setShown(PauseGUI, true);
}

// Closes the pause panel and the store alike without asking which was open; hiding one that is
// already hidden does no harm.
void GameMenusController::ResumeGame() {
  PlayerSounds::MuteMusic(false);
  Media::DestroyBanner();
  GUIActive = false;
  eng::Time::setTimeScale(1);
  ShowControlsGUI();
  setShown(PauseGUI, false);
  setShown(StoreGUI, false);
}

void GameMenusController::ShowStoreGUI() {
  // Only from play: not over another panel, the "Get Ready" overlay or the end of the level.
  if (GUIActive || !GameManager::Instance().gameStarted || !mayPause()) return;
  // Stops play the same way as PauseGame, but without the interstitial and the banner.
  PlayerSounds::MuteMusic(true);
  setShown(MainGUI, false);
  eng::Time::setTimeScale(0);
  GUIActive = true;
  setShown(StoreGUI, true);
}

void GameMenusController::StartGame() {
  Media::DestroyBanner();
  eng::Time::setTimeScale(1);
  ShowControlsGUI();
  if (PlayerController* player = GameManager::Instance().playerController.get()) player->startTimer();
}

// --- Death panels and the ways out ------------------------------------------------------------

void GameMenusController::TimeoutShow() { showDeathPanel(StaticStrings::timeoutText); }

void GameMenusController::GameOverShow() { showDeathPanel(StaticStrings::gameOverText); }

// Timeout and game over share one panel and differ only in the title passed in.
void GameMenusController::showDeathPanel(const std::string& title) {
  if (Media::BannerLoaded()) Media::Show(Media::Type::Banner, nullptr, nullptr);
  PlayerSounds::MuteMusic(true);
  GUIActive = true;
  eng::Time::setTimeScale(0);
  setText(TimeoutText, title);
  setShown(MainGUI, false);
  // Shown last because the panel holds the continue offer, whose Open sets the time scale back to
  // 1. Stopping time after that would freeze the offer's countdown.
  setShown(TimeoutGUI, true);
}

// Unlike GoToMenu, this keeps the score and the checkpoint flag in GameManager, so the reloaded
// scene can still read them. Clearing replaybuygem withdraws the condition Continue::Yes needs for
// a paid continue.
void GameMenusController::RestartLevel() {
  showInterstitial();
  Media::DestroyBanner();
  GameManager::Instance().replaybuygem = false;
  setShown(LoadingGUI, true);
  scene().engine()->loadScene("GameScene");
}

void GameMenusController::GoToMenu() {
  showInterstitial();
  // LevelFinishShow treats the value 1 as a trial map; clearing it ends the trial, so later
  // finishes offer the next level again.
  eng::SettingsStore::instance().setInt(StaticStrings::BuyTrialmap, 0);
  Media::DestroyBanner();
  leaveLevelForGood();
  setShown(LoadingGUI, true);
  scene().engine()->loadScene(menuSceneName());
}

// Does nothing when no advert is loaded. No callbacks are passed, so callers carry on without
// being told when the advert ends.
void GameMenusController::showInterstitial() {
  if (Media::InterstitialLoaded()) Media::Show(Media::Type::Interstitial, nullptr, nullptr);
}

// Clears the same four fields as resetForNewLevel. With gameStarted false, neither Escape nor
// going to the background opens the pause panel until the next overlay has finished.
void GameMenusController::leaveLevelForGood() {
  GameManager& g = GameManager::Instance();
  g.gameStarted = false;
  g.mapBoundsMin = 0;
  g.score = 0;
  g.checkpointReached = false;
}

}  // namespace game
