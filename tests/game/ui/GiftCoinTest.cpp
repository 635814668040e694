#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"
#include "game/ui/GiftCoin.h"
#include "tests/game/ui/OfferFixture.h"

namespace {

class FreeCoinsGift : public OfferFixture {
 protected:
  // A started level whose finish panel has just opened, with the random source seeded.
  void finishLevel(uint64_t seed) {
    eng::Random::seed(seed);
    resetHub();
    options.level = 12;
    start();
    play();
    menus().LevelFinishShow(false);
  }
  game::GiftCoin& gift() { return *findAny("GiftCoin")->getComponent<game::GiftCoin>(); }
  // The offer shown highlighted, 1 to 3, or 0 when not exactly one is.
  int highlighted() {
    int on = 0, count = 0;
    for (int i = 1; i <= 3; ++i)
      if (findAny("giftcoin" + std::to_string(i))->getComponent<eng::UiImage>()->sprite() ==
          gift().imgChoose) {
        on = i;
        ++count;
      }
    return count == 1 ? on : 0;
  }
  // Runs frames of `frameSeconds` until the roulette has chosen its offer; false if it never does.
  bool untilChosen(double frameSeconds = kFrame) {
    for (int i = 0; i < 1200 && gift().k == 0; ++i) engine.frame(frameSeconds);
    return gift().k != 0;
  }
  // A finished level whose roulette stops on `offer`. Where it stops depends on the draw and on
  // the frame rate (one tick a frame at most), so seeds and the rates of real screens are tried.
  void finishStoppingOn(int offer) {
    for (double fps : {60.0, 50.0, 30.0, 75.0, 144.0}) {
      for (uint64_t seed = 1; seed < 12; ++seed) {
        finishLevel(seed);
        if (!untilChosen(1.0 / fps)) break;
        if (gift().k == offer) return;
      }
    }
    FAIL() << "no seed stops the roulette on offer " << offer;
  }
};

TEST_F(FreeCoinsGift, TheRouletteStopsOnlyAfter220Or260Or280TicksAndStaysOnItsOffer) {
  std::set<int> stopTicks, offers;
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    finishLevel(seed);
    ASSERT_TRUE(shown("GiftCoin"));
    EXPECT_FALSE(shown("LevelFinishContent"));
    EXPECT_EQ(eng::Time::timeScale(), 1.0) << "the roulette runs on the game's time";
    // One tick a frame at most: the stop cannot come before its tick count in frames.
    runFor(3.6);
    EXPECT_FALSE(gift().stop);
    ASSERT_TRUE(untilChosen());
    EXPECT_TRUE(gift().stop);
    stopTicks.insert(gift().dt);
    offers.insert(gift().k);
    EXPECT_EQ(highlighted(), gift().k);
    runFor(1);
    EXPECT_EQ(highlighted(), gift().k) << "the highlight stays where it stopped";
    EXPECT_TRUE(shown("GiftCoin")) << "the gift waits for the player";
  }
  EXPECT_EQ(stopTicks, (std::set<int>{220, 260, 280}));
  EXPECT_GE(offers.size(), 2u);
}

TEST_F(FreeCoinsGift, TheHighlightMovesOverTheOffersInTurnEveryFifthOfASecond) {
  finishLevel(3);
  std::string seen;
  for (int frame = 0; frame < 100; ++frame) {
    frames(1);
    const int on = highlighted();
    if (on && (seen.empty() || seen.back() != char('0' + on))) seen += char('0' + on);
  }
  EXPECT_EQ(seen.substr(0, 7), "1231231");
  EXPECT_LE(seen.size(), 9u);  // 100 frames are 1.67 s: eight steps of 0.2 s at most
}

TEST_F(FreeCoinsGift, AWatchedAdvertAtTheSecondOfferPays200ThenThanksThenLeavesForThePanel) {
  prefs.setInt("COINS", 7);
  finishStoppingOn(2);
  ads->loaded = true;
  click("FreeCoin");
  EXPECT_EQ(ads->shows, 1);
  ads->raise(game::AdEvent::Rewarded);
  ads->raise(game::AdEvent::Rewarded);  // reported twice: paid once
  ads->raise(game::AdEvent::Closed);
  frames(1);
  EXPECT_EQ(prefs.getInt("COINS"), 207);
  runFor(0.9);
  EXPECT_EQ(toast(), "<none>");
  ASSERT_GE(until([&] { return toast() != "<none>"; }, 30), 0);
  EXPECT_EQ(toast(), "Recived Coins Success!");
  EXPECT_TRUE(shown("GiftCoin"));
  runFor(0.9);
  EXPECT_TRUE(shown("GiftCoin"));
  ASSERT_GE(until([&] { return !shown("GiftCoin"); }, 30), 0);
  EXPECT_TRUE(shown("LevelFinishContent"));
  EXPECT_TRUE(shown("LevelFinishGUI"));
  EXPECT_EQ(prefs.getInt("COINS"), 207);
  EXPECT_EQ(text("CoinFinishText"), "Coin: \n 207") << "the panel's total counts the gift";
}

TEST_F(FreeCoinsGift, TheThanksWaitForTheAdvertToLeaveTheScreen) {
  finishLevel(4);
  ASSERT_TRUE(untilChosen());
  ads->loaded = true;
  click("FreeCoin");
  ads->raise(game::AdEvent::Rewarded);  // paid at the advert's end, while it still shows
  runFor(3);
  EXPECT_EQ(prefs.getInt("COINS"), 100 * gift().k);
  EXPECT_EQ(toast(), "<none>");
  EXPECT_TRUE(shown("GiftCoin"));
  ads->raise(game::AdEvent::Closed);
  frames(2);
  EXPECT_EQ(toast(), "Recived Coins Success!");
  runFor(1.1);
  EXPECT_FALSE(shown("GiftCoin"));
  EXPECT_TRUE(shown("LevelFinishContent"));
}

TEST_F(FreeCoinsGift, EachOfferPaysItsOwnAmount) {
  for (const auto& [offer, coins] : {std::pair{1, 100}, std::pair{3, 300}}) {
    SCOPED_TRACE(offer);
    eng::SettingsStore::open("");
    finishStoppingOn(offer);
    ads->loaded = true;
    click("FreeCoin");
    ads->watchedToTheEnd();
    frames(1);
    EXPECT_EQ(prefs.getInt("COINS"), coins);
  }
}

TEST_F(FreeCoinsGift, ClaimsWhileSpinningWithoutAnAdvertOrClosedEarlyPayNothing) {
  prefs.setInt("COINS", 50);
  finishLevel(5);
  ads->loaded = true;
  runFor(1);
  click("FreeCoin");  // the highlight still moves
  frames(1);
  EXPECT_EQ(ads->shows, 0);
  EXPECT_EQ(toast(), "<none>");
  ASSERT_TRUE(untilChosen());

  ads->loaded = false;
  click("FreeCoin");
  EXPECT_EQ(toast(), "No Ads !");
  runFor(1.3);
  EXPECT_EQ(toast(), "<none>");

  ads->loaded = true;
  click("FreeCoin");  // pressed again: the result stayed
  ads->raise(game::AdEvent::Closed);
  ads->raise(game::AdEvent::Rewarded);  // too late: the video was closed
  runFor(3);
  EXPECT_EQ(prefs.getInt("COINS"), 50);
  EXPECT_TRUE(shown("GiftCoin"));
  EXPECT_EQ(ads->shows, 1);
}

// Pressed in the moment between the stop and the choice of the offer, the claim waits for the
// choice: the advert then pays the offer the highlight stopped on.
TEST_F(FreeCoinsGift, AClaimAsTheRouletteSettlesWaitsForTheOfferAndPaysIt) {
  finishLevel(7);
  ASSERT_GE(until([&] { return gift().stop; }, 1200), 0);
  ASSERT_EQ(gift().k, 0);
  ads->loaded = true;
  click("FreeCoin");
  EXPECT_EQ(ads->shows, 0);
  ASSERT_TRUE(untilChosen());
  frames(1);
  EXPECT_EQ(ads->shows, 1);
  ads->watchedToTheEnd();
  frames(1);
  EXPECT_EQ(prefs.getInt("COINS"), 100 * gift().k);
}

TEST_F(FreeCoinsGift, TheCloseButtonLeavesTheGiftForThePanelWithoutCoins) {
  finishLevel(2);
  runFor(0.5);
  click("GiftClose");
  EXPECT_FALSE(shown("GiftCoin"));
  EXPECT_TRUE(shown("LevelFinishContent"));
  runFor(5);
  EXPECT_EQ(prefs.getInt("COINS"), 0);
}

}  // namespace
