// GameMenusController: the level-finish panel, its buttons and the ways on from a finished level.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/level/GameManager.h"
#include "game/menu/StaticStrings.h"
#include "game/player/PlayerSounds.h"
#include "game/services/Media.h"
#include "game/services/ToastController.h"
#include "game/ui/GameMenusController.h"

namespace game {

namespace {

constexpr const char* kMenuScene = "MenuScene";
constexpr double kToastSeconds = 1.5;

// A descendant by name, searched depth first.
eng::Entity* findBelow(eng::Entity* root, const std::string& name) {
  if (!root) return nullptr;
  // Each child is tested before its own descendants, and its whole subtree before the next
  // sibling. If a name occurs twice, the first one met in that order wins; the root's own name is
  // not compared.
  for (eng::Entity* child : root->children()) {
    if (child->name == name) return child;
    if (eng::Entity* found = findBelow(child, name)) return found;
  }
  return nullptr;
}

void setPressable(eng::Entity* e, bool on) {
  // findBelow may come back empty, so a missing button is passed over.
  if (!e) return;
  if (auto* b = e->getComponent<eng::UiButton>()) b->setInteractable(on);
}

// Moves an element to horizontal anchor position x, keeping its height.
void moveToX(const eng::Ref<eng::Entity>& e, float x) {
  if (!e) return;
  if (auto* r = e->getComponent<eng::UiRect>()) r->setPosition({x, r->position().y});
}

// gameStarted goes false so that nothing pauses the new level before its overlay ends; the score
// and checkpoint must not carry over from the finished level.
void resetForNewLevel(GameManager& g) {
  g.gameStarted = false;
  g.mapBoundsMin = 0;
  g.score = 0;
  g.checkpointReached = false;
}

// The last level leads to itself: if LevelsCount were 80, 79 would give 80 and 80 would stay 80.
int nextLevel(int level) {
  return level >= StaticStrings::LevelsCount ? StaticStrings::LevelsCount : level + 1;
}

}  // namespace

// The header gives these two members no default value, so without the initialisers they would be
// indeterminate.
GameMenusController::GameMenusController()
    : EnableRateDialog(StaticStrings::EnableRateDialog),
      ShowRateDialogEvery(StaticStrings::ShowRateDialogEvery) {}

// Stops play and opens the finish panel, then arranges its buttons for one of three cases: an
// ordinary finish, a trial map or the end of the game. An ordinary finish keeps the button
// positions the scene was built with.
void GameMenusController::LevelFinishShow(bool gameComplete) {
  // Read from the settings store, so the mark outlasts scene loads until GoToMenu sets it back to
  // 0.
  const bool trial = eng::SettingsStore::instance().getInt(StaticStrings::BuyTrialmap) == 1;
  eng::logLine(trial ? "Trial Map" : "No Trial Map");
  if (Media::BannerLoaded()) Media::Show(Media::Type::Banner, nullptr, nullptr);
  setShown(HurryUpGUI, false);
  setShown(MainGUI, false);
  PlayerSounds::MuteMusic(true);
  GUIActive = true;
  eng::Time::setTimeScale(0);
  setShown(LevelFinishGUI, true);
  ShowGiftCoin();
  // After the last boss there is no next level: restart and menu stand apart, as on a trial,
  // instead of both sliding under a next-level button left in the middle.
  setShown(levelCompleteNextLevelButton, !trial && !gameComplete);
  setShown(btnBuyMap, false);
  if (trial) {
    setPressable(btnBuyMap.get(), true);
    moveToX(levelCompleteRestartButton, -60);
    moveToX(levelCompleteMenuButton, 60);
  }
  if (gameComplete) {
    setText(LevelCompleteText, StaticStrings::gameFinishedText);
    // The same positions as for a trial, so a finish that is both ends up with the same layout.
    moveToX(levelCompleteRestartButton, -60);
    moveToX(levelCompleteMenuButton, 60);
  }
}

void GameMenusController::ShowGiftCoin() {
  // The gift comes first and shows the panel's content when it is over; without one, at once.
  if (GiftCoin) {
    setShown(LevelFinishContent, false);
    setShown(GiftCoin, true);
  } else {
    setShown(LevelFinishContent, true);
  }
}

void GameMenusController::ShowLevelFinishHighScoreText() { setShown(HighscoreText, true); }

void GameMenusController::UpdateLevelFinishHighScoreText(const std::string& text) {
  setText(HighscoreText, text);
}

// The argument is a zero-based index, not a number of stars: with three entries 0 to 2 each light
// one star, and 3 is ignored. Lighting several takes one call for each.
void GameMenusController::UpdateLevelFinishStars(int star) {
  eng::logLine("starrrrr : " + std::to_string(star));
  if (star < 0 || star >= static_cast<int>(LevelFinishStars.size()) || !LevelFinishStars[star]) return;
  if (auto* img = LevelFinishStars[star]->getComponent<eng::UiImage>()) img->setSprite(StarEnabledSprite);
}

void GameMenusController::UpdateLevelFinishScoreText(int score) {
  setText(ScoreLevelFinishText, StaticStrings::scoreLevelCompleteText + "\n" + std::to_string(score));
}

void GameMenusController::UpdateLevelFinishCoinsText() {
  if (coinfinsh)
    coinfinsh->text =
        "Coin: \n " + std::to_string(eng::SettingsStore::instance().getInt(StaticStrings::PrefsCoins));
}

void GameMenusController::setFinishButtonsPressable(bool on) {
  // The buttons are found by entity name below the finish panel. Renaming one in the scene drops
  // it from this list silently, because a failed search is ignored.
  for (const char* name : {"RestartButton", "MenuButton", "NextLevelButton", "FreeGem"})
    setPressable(findBelow(LevelFinishGUI.get(), name), on);
}

void GameMenusController::EnableLevelFinishButtons() {
  setFinishButtonsPressable(true);
  eng::SettingsStore& prefs = eng::SettingsStore::instance();
  // A period of zero or less turns the dialog off, which also keeps the remainder below from
  // dividing by zero.
  if (prefs.getInt(StaticStrings::PrefsRateWasDone) != 0 || !EnableRateDialog || ShowRateDialogEvery <= 0)
    return;
  // A damaged counter (negative, or past the period) starts the count again instead of never
  // reaching the period.
  int count = prefs.getInt(StaticStrings::PrefsRateDialog);
  if (count < 0 || count >= ShowRateDialogEvery) count = 0;
  // With a period of 3 the stored count runs 0, 1, 2 and back to 0, and the dialog opens on the
  // finish that finds 2. A period of 1 opens it each time.
  if (count + 1 == ShowRateDialogEvery) setShown(RateGUI, true);
  prefs.setInt(StaticStrings::PrefsRateDialog, (count + 1) % ShowRateDialogEvery);
}

// --- The ways on --------------------------------------------------------------------------------

std::string GameMenusController::menuSceneName() { return kMenuScene; }

// CurrentLevel is set before the load because the new scene reads it while starting, for instance
// for the "Get Ready" text and the choice of music.
void GameMenusController::loadLevelAfter(int level) {
  GameManager& g = GameManager::Instance();
  g.CurrentLevel = nextLevel(level);
  eng::logLine(" level " + std::to_string(g.CurrentLevel));
  resetForNewLevel(g);
  setShown(LoadingGUI, true);
  scene().engine()->loadScene("GameScene");
}

void GameMenusController::LoadNextLevel() {
  showInterstitial();
  Media::DestroyBanner();
  loadLevelAfter(GameManager::Instance().CurrentLevel);
}

void GameMenusController::FreeGem() {
  // Without a loaded advert the button does nothing and the panel stays open.
  if (!Media::RewardedLoaded()) return;
  eng::Ref<GameMenusController> self(this);
  Media::Show(
      Media::Type::Rewarded,
      [self] {
        // The level may be gone by the time the advert ends; then there is nothing to leave.
        if (!self || self->freeGemPaid_) return;
        // Set before paying, so a second report neither pays again nor skips a level: finishing 7
        // moves CurrentLevel to 8, and a repeat would otherwise go on to 9.
        self->freeGemPaid_ = true;
        eng::SettingsStore::instance().addInt(StaticStrings::PrefsGems, StaticStrings::FreeGem);
        self->loadLevelAfter(GameManager::Instance().CurrentLevel);
      },
      [] {});
}

// Sells the world that starts at the current level, paying from the saved gems, and reports the
// outcome in a toast.
void GameMenusController::BuyMap() {
  struct WorldPrice {
    int level, price;
    const char* key;
  };
  // Only an exact match counts: level 41 selects GemsBuyMap3 and "buymap3", while level 42 finds
  // no entry and the method returns without a toast.
  static constexpr WorldPrice kWorlds[] = {{21, StaticStrings::GemsBuyMap2, "buymap2"},
                                           {41, StaticStrings::GemsBuyMap3, "buymap3"},
                                           {61, StaticStrings::GemsBuyMap4, "buymap4"}};
  const int level = GameManager::Instance().CurrentLevel;
  const auto* world = std::find_if(std::begin(kWorlds), std::end(kWorlds),
                                   [level](const WorldPrice& w) { return w.level == level; });
  if (world == std::end(kWorlds)) return;
  if (level == 21) eng::logLine("Buy mappppp ");
  eng::SettingsStore& prefs = eng::SettingsStore::instance();
  const int gems = prefs.getInt(StaticStrings::PrefsGems);
  // Holding exactly the price is enough and leaves a balance of 0.
  if (gems < world->price) {
    showToast(StaticStrings::BuySkinFailedText);
    return;
  }
  // Written straight to the store instead of through UpdateGemsText, so the gem text on the HUD is
  // not redrawn here.
  prefs.setInt(StaticStrings::PrefsGems, gems - world->price);
  prefs.setInt(world->key, 1);
  // Stores the bought world's first level, such as 21, replacing whatever value was there.
  prefs.setInt("levelunlock", level);
  showToast(StaticStrings::purchaseCompleteText);
}

// Toasts hang from GUIS, not from the finish panel, so hiding that panel does not hide them.
void GameMenusController::showToast(const std::string& text) {
  ToastController::Show(scene(), toastPrefab, GUIS.get(), text, kToastSeconds);
}

}  // namespace game
