/*
 * Pins constants of the game to literal values, so that changing one fails here until the expected
 * value is changed as well. Most checks are tables that pair a constant with what it must hold;
 * the loop over them uses EXPECT_EQ, which carries on after a mismatch, so one run reports all the
 * wrong rows. The tests only read constants and share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/menu/StaticStrings.h"
#include "game/store/SkinObject.h"

using game::StaticStrings;

namespace {

// The numbers players see as prices and rewards.
TEST(StaticStrings, PricesAndRewards) {
  // The name is carried as text because the constant arrives as a plain int; without it a failure
  // would show two numbers but not their row.
  struct Case {
    const char* name;
    int value;
    int expected;
  };
  // Numbered families are covered in part: StoreSkinGems has rows for 1, 2, 4, 6 and 7, so a pass
  // says nothing about other numbers. LevelsCount has to agree with the 80 level buttons that
  // WorldSelectionTest.cpp expects.
  const Case cases[] = {
      {"StorePriceStrawberry", StaticStrings::StorePriceStrawberry, 200},
      {"StorePriceLollipop", StaticStrings::StorePriceLollipop, 250},
      {"StorePriceShield", StaticStrings::StorePriceShield, 250},
      {"StorePriceShowHidden", StaticStrings::StorePriceShowHidden, 300},
      {"GemsBuyMap2", StaticStrings::GemsBuyMap2, 1000},
      {"GemsBuyMap3", StaticStrings::GemsBuyMap3, 2000},
      {"GemsBuyMap4", StaticStrings::GemsBuyMap4, 3000},
      {"Gemreplay", StaticStrings::Gemreplay, 200},
      {"FreeGem", StaticStrings::FreeGem, 50},
      {"StoreSkinGems1", StaticStrings::StoreSkinGems1, 500},
      {"StoreSkinGems2", StaticStrings::StoreSkinGems2, 999},
      {"StoreSkinGems4", StaticStrings::StoreSkinGems4, 1700},
      {"StoreSkinGems6", StaticStrings::StoreSkinGems6, 6000},
      {"StoreSkinGems7", StaticStrings::StoreSkinGems7, 7000},
      {"gemgiftmap1", StaticStrings::gemgiftmap1, 20},
      {"gemgiftmap4", StaticStrings::gemgiftmap4, 50},
      {"Daily1_Coins", StaticStrings::Daily1_Coins, 10},
      {"Daily4_Gems", StaticStrings::Daily4_Gems, 50},
      {"Daily7_Coins", StaticStrings::Daily7_Coins, 250},
      {"Daily7_Gems", StaticStrings::Daily7_Gems, 90},
      {"Finish_Coins3", StaticStrings::Finish_Coins3, 300},
      {"TimeForLevel", StaticStrings::TimeForLevel, 400},
      {"PlayHurryUpSoundWhenTime", StaticStrings::PlayHurryUpSoundWhenTime, 50},
      {"LevelsCount", StaticStrings::LevelsCount, 80},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
  EXPECT_FLOAT_EQ(StaticStrings::UI_Alpha, 0.5f);
  // A switch flipped for a local trial and left that way fails here.
  EXPECT_FALSE(StaticStrings::UnlockAllLevels);
  EXPECT_FALSE(StaticStrings::EnableRateDialog);
  EXPECT_TRUE(StaticStrings::EnableOnScreenControls);
}

// Texts whose spelling and punctuation are the game's own, typos included.
TEST(StaticStrings, TextsKeepTheirExactSpelling) {
  // The row refers to the constant itself, and comparing a std::string with a char pointer
  // compares characters, so case, spaces and punctuation all count.
  struct Case {
    const std::string& text;
    const char* expected;
  };
  const Case cases[] = {
      {StaticStrings::BuySkinFailedText, "Not enought gems!"},
      {StaticStrings::BuyFailed, "Insufficient Funds!"},
      {StaticStrings::gameOverText, "YOU DIED !"},
      {StaticStrings::newHighscoreText, "NEW HIGHSCORE!!!"},
      {StaticStrings::hurryUpText, "Hurry Up!!!"},
      {StaticStrings::purchaseCompleteText, "Purchase complete!"},
      {StaticStrings::loadingText, "Loading..."},
      {StaticStrings::highscoreText, "HIGHSCORE:"},
      {StaticStrings::coinsText, "Coins:"},
      {StaticStrings::StoreCoinsText, "Coins"},
      {StaticStrings::StorePriceShowHiddenText, "Show hidden blocks"},
      {StaticStrings::StoreSkinText5, "Knight"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);

  // With position 0, rfind() can match only at the very start, which makes this a starts-with
  // test; the wording in between is not checked.
  EXPECT_TRUE(StaticStrings::cookiesDialogMessage.rfind("We use device IDs", 0) == 0);
  EXPECT_EQ(StaticStrings::cookiesDialogMessage.back(), '.');
}

TEST(StaticStrings, LineBreaksAreRealLineBreaks) {
  EXPECT_EQ(StaticStrings::getReadyText, "Get Ready!\nLevel");
  EXPECT_EQ(StaticStrings::RateDialogText, "Do you like this game?\nPlease rate it 5 stars :-)");
  for (const std::string* text : {&StaticStrings::getReadyText, &StaticStrings::RateDialogText}) {
    // A break written as a backslash and an n would be two ordinary characters: this count would
    // be 0 and the search below would find the backslash.
    EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), 1);
    EXPECT_EQ(text->find('\\'), std::string::npos) << "an escaped backslash-n slipped in";
  }
}

TEST(StaticStrings, SavedKeyNames) {
  struct Case {
    const std::string& key;
    const char* expected;
  };
  // Saved values are looked up by these strings, so renaming one would leave what a player has
  // stored behind under the old name. Some are prefixes that get a level number, as in STARS7 or
  // UNLOCKED_LEVELS21.
  const Case cases[] = {
      {StaticStrings::PrefsCoins, "COINS"},
      {StaticStrings::PrefsGems, "GEMS"},
      {StaticStrings::PrefsPoints, "POINTS"},
      {StaticStrings::PrefsStars, "STARS"},
      {StaticStrings::PrefsUnlockedLevels, "UNLOCKED_LEVELS"},
      {StaticStrings::PrefsPlayerState, "PLAYER_STATE"},
      {StaticStrings::PrefsMaxUnlockedLvl, "MAX_UNLOCKED_LVL"},
      {StaticStrings::PrefsPlayerSoundEnabled, "SOUND_ENABLED"},
      {StaticStrings::PrefsRateDialog, "RATE_DIALOG_SHOW_COUNT"},
      {StaticStrings::PrefsRateWasDone, "RATE_WAS_DONE"},
      {StaticStrings::BuyTrialmap, "Trial_Map"},
      {game::SkinObject::TARVO_USED, "Tarvo_use"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);
}

}  // namespace
