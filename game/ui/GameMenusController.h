#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/platform/Subscription.h"

namespace eng {
class UiText;
}

namespace game {

// The in-level interface: the HUD (score, time, coins, gems), the hurry-up banner, the pause and
// death panels and the ways out of a level. The HUD operations are the gates through which score,
// coins and gems are credited during play; it is the only object that pauses the game.
class GameMenusController : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> GUIS;
  eng::Ref<eng::Entity> MainGUI;
  eng::Ref<eng::Entity> ControlsGUI;
  eng::Ref<eng::Entity> LoadingGUI;
  eng::Ref<eng::Entity> PauseGUI;
  eng::Ref<eng::Entity> GetReadyGUI;
  eng::Ref<eng::Entity> TimeoutGUI;
  eng::Ref<eng::Entity> StoreGUI;
  eng::Ref<eng::Entity> RateGUI;
  eng::Ref<eng::Entity> LevelFinishGUI;
  std::vector<eng::Ref<eng::Entity>> LevelFinishStars;
  std::string StarEnabledSprite;
  eng::Ref<eng::Entity> HurryUpGUI;
  eng::Ref<eng::Entity> PauseText, TimeoutText, LevelCompleteText, ScoreLevelFinishText, HighscoreText,
      ScoreText, TimeText, CoinsText, GemsText, GemsLossText, HurryUpText;
  eng::Ref<eng::Entity> levelCompleteRestartButton, levelCompleteNextLevelButton, btnBuyMap,
      levelCompleteMenuButton;
  float timeloss = 10;
  eng::UiText* CoinsTextText = nullptr;
  eng::UiText* TimeTextText = nullptr;
  eng::UiText* ScoreTextText = nullptr;
  eng::UiText* GemsTextText = nullptr;
  eng::UiText* GemsLossTextText = nullptr;
  bool GUIActive = false;
  eng::UiText* gemfinish = nullptr;
  eng::UiText* coinfinsh = nullptr;
  std::string toastPrefab;
  eng::Ref<eng::Entity> GiftCoin;
  // The level-finish panel's own content (title, totals, stars, buttons): what the free-coins gift
  // gives way to, and what shows at once when there is no gift.
  eng::Ref<eng::Entity> LevelFinishContent;
  // Whether the level-finish panel may open the rate dialog, and on which finish; scene values that
  // start from the shipped configuration.
  bool EnableRateDialog;
  int ShowRateDialogEvery;

  GameMenusController();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // --- HUD -----------------------------------------------------------------------
  void UpdateScoreText(int score, bool reset);
  void UpdateCoinsText(int coins, bool reset);
  void UpdateGemsText(int gems, bool reset);
  void UpdateTimeText(int time);
  void ShowHurryUpText();
  void HideHurryUp();
  void HideMainGUI();
  void ShowControlsGUI();
  void HideGUIS();
  void ShowGUIS();

  // --- Panels and buttons ----------------------------------------------------------
  void PauseGame();
  void ResumeGame();
  // Opens the item shop over the paused level; ResumeGame closes it.
  void ShowStoreGUI();
  void StartGame();
  void TimeoutShow();
  void GameOverShow();
  void RestartLevel();
  void GoToMenu();

  // --- Level-finish panel (GameMenusLevelFinish.cpp) --------------------------------
  void LevelFinishShow(bool gameComplete);
  void ShowGiftCoin();
  void ShowLevelFinishHighScoreText();
  void UpdateLevelFinishHighScoreText(const std::string& text);
  void UpdateLevelFinishStars(int star);
  void UpdateLevelFinishScoreText(int score);
  // The panel's coin total: the saved balance now (the free-coins gift may have added to it).
  void UpdateLevelFinishCoinsText();
  void EnableLevelFinishButtons();
  void LoadNextLevel();
  void FreeGem();
  void BuyMap();
  // The scene every way to the menu loads: the menu when the game has one, else level 1.
  std::string menuSceneName();

  // The on-screen controls show on touch screens; on a desktop they are off until toggled (the
  // HUD's button, or the first finger on the screen).
  void ToggleOnScreenControls();
  bool onScreenControlsWanted() const { return controlsWanted_; }

 private:
  eng::Subscription lifecycle_;
  bool controlsWanted_ = false;
  bool freeGemPaid_ = false;  // one reward per finish, however often the advert reports

  void InitTexts();
  void showDeathPanel(const std::string& title);
  bool mayPause() const;
  void leaveLevelForGood();
  void showInterstitial();
  void showToast(const std::string& text);
  void setFinishButtonsPressable(bool on);
  void loadLevelAfter(int level);
  void applyControlsVisibility();
  static void setText(const eng::Ref<eng::Entity>& e, const std::string& text);
  static void setShown(const eng::Ref<eng::Entity>& e, bool on);
};

}  // namespace game
