#pragma once
#include <string>

namespace game {

// Every tunable number, display text and saved-key name of the game, in one place.
// Constant for the whole run; read directly by name. The texts are std::string so
// that they compare by value and concatenate with level numbers without ceremony.
struct StaticStrings {
  // --- Numbers ---------------------------------------------------------------
  static constexpr float UI_Alpha = 0.5f;  // alpha of the on-screen control images
  static constexpr int ProtectLoops = 16;  // blink steps of the protected animation
  static constexpr bool EnableOnScreenControls = true;
  static constexpr int TargetFrameRate = 60;
  static constexpr int TimeForLevel = 400;  // level timer start; counts down 1 every 0.5 s
  static constexpr int PlayHurryUpSoundWhenTime = 50;
  static constexpr bool EnableRateDialog = false;
  static constexpr int ShowRateDialogEvery = 5;
  static constexpr int LevelsCount = 80;  // also the cap of "MAX_UNLOCKED_LVL"
  static constexpr bool UnlockAllLevels = false;

  // Item shop, in coins.
  static constexpr int StorePriceStrawberry = 200;
  static constexpr int StorePriceLollipop = 250;
  static constexpr int StorePriceShield = 250;
  static constexpr int StorePriceShowHidden = 300;

  // Worlds 2 to 4, in gems.
  static constexpr int GemsBuyMap2 = 1000;
  static constexpr int GemsBuyMap3 = 2000;
  static constexpr int GemsBuyMap4 = 3000;

  static constexpr int Gemreplay = 200;  // gems to continue after death
  static constexpr int FreeGem = 50;     // gems for one completed rewarded advert

  // Skin prices in gems: StoreSkinGems1 prices skin 2 ... StoreSkinGems4 skin 5;
  // skins 6 and 7 are priced by StoreSkinGems6 and StoreSkinGems7 (there is no 5).
  static constexpr int StoreSkinGems1 = 500;
  static constexpr int StoreSkinGems2 = 999;
  static constexpr int StoreSkinGems3 = 1500;
  static constexpr int StoreSkinGems4 = 1700;
  static constexpr int StoreSkinGems6 = 6000;
  static constexpr int StoreSkinGems7 = 7000;

  // Gems for finishing a level of world 1 to 4.
  static constexpr int gemgiftmap1 = 20;
  static constexpr int gemgiftmap2 = 30;
  static constexpr int gemgiftmap3 = 40;
  static constexpr int gemgiftmap4 = 50;

  // Daily reward, days 1 to 7.
  static constexpr int Daily1_Coins = 10;
  static constexpr int Daily1_Gems = 10;
  static constexpr int Daily2_Coins = 50;
  static constexpr int Daily2_Gems = 20;
  static constexpr int Daily3_Coins = 70;
  static constexpr int Daily3_Gems = 30;
  static constexpr int Daily4_Coins = 100;
  static constexpr int Daily4_Gems = 50;
  static constexpr int Daily5_Coins = 150;
  static constexpr int Daily5_Gems = 60;
  static constexpr int Daily6_Coins = 200;
  static constexpr int Daily6_Gems = 70;
  static constexpr int Daily7_Coins = 250;
  static constexpr int Daily7_Gems = 90;

  // The three coin amounts of the free-coins gift.
  static constexpr int Finish_Coins1 = 100;
  static constexpr int Finish_Coins2 = 200;
  static constexpr int Finish_Coins3 = 300;

  // --- Texts -----------------------------------------------------------------
  static inline const std::string StoreSkinText1 = "Zip";
  static inline const std::string StoreSkinText2 = "Manu";
  static inline const std::string StoreSkinText3 = "Senti";
  static inline const std::string StoreSkinText4 = "Leo";
  static inline const std::string StoreSkinText5 = "Knight";
  static inline const std::string StoreCoinsText = "Coins";
  static inline const std::string StorePriceStrawberryText = "Strawberry";
  static inline const std::string StorePriceLollipopText = "Lollipop";
  static inline const std::string StorePriceShieldText = "Shield";
  static inline const std::string StorePriceShowHiddenText = "Show hidden blocks";
  static inline const std::string cookiesDialogTitle = "Cookies";
  static inline const std::string cookiesDialogMessage =
      "We use device IDs to personalize content and ads to offer functionality and analyze social media "
      "movement. Such identifiers and other information from your device we provide to social, advertising "
      "and analytical partners.";
  static inline const std::string cookiesReadMoreButton = "Read more";
  static inline const std::string cookiesOkButton = "OK";
  // Our own page on how advertising partners use data; replace before release.
  static inline const std::string cookiesPolicyUrl = "https://hoplands.example.org/privacy";
  static inline const std::string getReadyText = "Get Ready!\nLevel";  // followed by " " and the level number
  static inline const std::string loadingText = "Loading...";
  static inline const std::string pauseText = "PAUSED";
  static inline const std::string timeoutText = "TIMEOUT";
  static inline const std::string gameOverText = "YOU DIED !";
  static inline const std::string levelCompleteText = "LEVEL COMPLETE";
  static inline const std::string gameFinishedText = "GAME FINISHED";
  static inline const std::string scoreLevelCompleteText = "Score:";
  static inline const std::string highscoreText = "HIGHSCORE:";
  static inline const std::string newHighscoreText = "NEW HIGHSCORE!!!";
  static inline const std::string scoreText = "Score:";
  static inline const std::string timeText = "Time:";
  static inline const std::string coinsText = "Coins:";
  static inline const std::string gemsText = "Gems:";
  static inline const std::string hurryUpText = "Hurry Up!!!";
  static inline const std::string purchaseCompleteText = "Purchase complete!";
  static inline const std::string BuySkinFailedText = "Not enought gems!";
  static inline const std::string BuyFailed = "Insufficient Funds!";
  static inline const std::string RateDialogText = "Do you like this game?\nPlease rate it 5 stars :-)";
  static inline const std::string RateDialogOkText = "OK";
  static inline const std::string RateDialogLaterText = "Later";
  static inline const std::string RateDialogNeverText = "Never";

  // --- Saved-key names -------------------------------------------------------
  // Code names these keys through the fields; per-level keys append the level
  // number (LevelNumbering::levelKey). The other keys are literals at their use.
  static inline const std::string PrefsCoins = "COINS";
  static inline const std::string PrefsGems = "GEMS";
  static inline const std::string PrefsPoints = "POINTS";
  static inline const std::string PrefsStars = "STARS";
  static inline const std::string PrefsUnlockedLevels = "UNLOCKED_LEVELS";
  static inline const std::string PrefsPlayerState = "PLAYER_STATE";
  static inline const std::string PrefsMaxUnlockedLvl = "MAX_UNLOCKED_LVL";
  static inline const std::string PrefsPlayerSoundEnabled = "SOUND_ENABLED";  // 1 = muted, despite the name
  static inline const std::string PrefsRateDialog = "RATE_DIALOG_SHOW_COUNT";
  static inline const std::string PrefsRateWasDone = "RATE_WAS_DONE";
  static inline const std::string BuyTrialmap = "Trial_Map";
};

}  // namespace game
