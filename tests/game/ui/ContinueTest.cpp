/*
 * Plays a level until the player falls to his death and drives the continue offer that follows:
 * its countdown, the gem payment, the rewarded advert, the decline and the replay. Most tests open
 * the offer with dieAndOpenOffer, press buttons by entity name and read the outcome from the hub,
 * the settings, the advert double and the texts on screen. Whether the level was loaded again is
 * told by a reference to the old player, which has to be taken before the press. Tests with
 * several cases reset the hub before each one.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"
#include "game/ui/Continue.h"
#include "tests/game/ui/OfferFixture.h"

namespace {

class ContinueOffer : public OfferFixture {
 protected:
  // Walks off the end of the ground; returns once the death panel is up.
  void dieAndOpenOffer() {
    // The ground's end is set before start(), as the level is made from the options.
    options.groundTo = 8;
    start();
    play();
    settle();
    press(SDL_SCANCODE_RIGHT);
    // until() gives a negative number when the condition does not come within its limit, so 0
    // already counts as success. A failed ASSERT leaves this helper only; the calling test runs
    // on, and its later failures may follow from this one.
    ASSERT_GE(until([&] { return player().isDead; }, 300), 0);
    release(SDL_SCANCODE_RIGHT);
    ASSERT_GE(until([&] { return shown("TimeoutGUI"); }, 200), 0);
  }
  game::Continue& offer() { return *findAny("Continue")->getComponent<game::Continue>(); }
  float ringFill() { return findAny("circle")->getComponent<eng::UiImage>()->fillAmount(); }
  // The level was loaded again: a new player, the old one gone.
  bool reloadedAfter(const eng::Ref<eng::Entity>& before) {
    // The load happens in the frames after the press. The controller is checked before player() is
    // called, so a hub without a player gives false.
    frames(2);
    return !before && hub.playerController && !player().isDead;
  }
};

TEST_F(ContinueOffer, CountsDownNineToZeroOffersTheDeclineAtFiveAndEndsWithTheLossPanel) {
  dieAndOpenOffer();
  EXPECT_EQ(eng::Time::timeScale(), 1.0) << "the countdown runs on the game's time";
  EXPECT_EQ(ringFill(), 1.0f);
  // The helper returns as soon as the death panel shows, so these checks must come before the next
  // frame, which brings up the offer's parts.
  for (const char* hidden : {"imgtime", "yes", "reward", "nothanks", "panelLoss"})
    EXPECT_FALSE(shown(hidden)) << hidden << " before the offer's first frame";
  frames(1);
  for (const char* on : {"imgtime", "yes", "reward"}) EXPECT_TRUE(shown(on)) << on;

  std::vector<std::string> counted;
  std::string declineAppearedAt;
  float lastFill = 1;
  bool ringShrinks = true;
  while (shown("Continue")) {
    frames(1);
    // The frame that closes the offer is not sampled: number and ring are compared only while it
    // is on screen.
    if (!shown("Continue")) break;
    const std::string t = text("txtTime");
    // Only changes are recorded: many frames of "9" followed by "8" give two entries.
    if (counted.empty() || counted.back() != t) counted.push_back(t);
    if (declineAppearedAt.empty() && shown("nothanks")) declineAppearedAt = t;
    if (!declineAppearedAt.empty()) {
      EXPECT_TRUE(shown("nothanks")) << "the decline button stays";
    }
    // The ring must shrink on every sampled frame, not just from one number to the next.
    ringShrinks = ringShrinks && ringFill() < lastFill;
    lastFill = ringFill();
    // Ten entries are expected; a count that ran on past zero is stopped at twenty.
    ASSERT_LT(counted.size(), 20u);
  }
  EXPECT_EQ(counted, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
  EXPECT_EQ(declineAppearedAt, "5");
  EXPECT_TRUE(ringShrinks);
  EXPECT_EQ(ringFill(), 0.0f);
  EXPECT_TRUE(shown("panelLoss"));
  EXPECT_EQ(text("GemsLossText"), "300");
  EXPECT_TRUE(shown("TimeoutGUI"));
  // Other panels have buttons of the same names, so only those two levels below TimeoutGUI are
  // counted.
  int leaveButtons = 0;  // the death panel's restart and menu buttons stay up
  scene().forEachEntity([&](eng::Entity& e) {
    const bool onDeathPanel =
        e.parent() && e.parent()->parent() && e.parent()->parent()->name == "TimeoutGUI";
    if (onDeathPanel && (e.name == "RestartButton" || e.name == "MenuButton") && e.activeInHierarchy())
      ++leaveButtons;
  });
  EXPECT_EQ(leaveButtons, 2);
  click("ClosePop");
  EXPECT_FALSE(shown("panelLoss"));
  EXPECT_TRUE(shown("TimeoutGUI")) << "the death panel's own buttons remain";
}

TEST_F(ContinueOffer, ACountdownLengthThatCannotRunFallsBackToTenSeconds) {
  // NaN needs its own case because every ordered comparison with it is false, so a plain "not
  // above zero" test would let it through.
  for (float bad : {0.0f, -3.0f, std::nanf("")}) {
    resetHub();
    options.groundTo = 8;
    start();
    // The menus exist only after start(), and the length has to be in place before the death opens
    // the offer.
    menus().timeloss = bad;
    play();
    settle();
    press(SDL_SCANCODE_RIGHT);
    ASSERT_GE(until([&] { return shown("TimeoutGUI"); }, 600), 0);
    release(SDL_SCANCODE_RIGHT);
    frames(2);
    EXPECT_EQ(text("txtTime"), "9") << bad;
    EXPECT_EQ(offer().total, 10.0f) << bad;
  }
}

TEST_F(ContinueOffer, PayingWithGemsCostsTwoHundredLessTheTenHandedBack) {
  struct Case {
    int gems;
    bool deathAllowsIt;
    int gemsAfter;
    const char* toast;
  };
  // The price of 200 and the 10 handed back make 190: 200 gems leave 10, and 500 leave 310. With
  // 199 the balance check refuses.
  const Case cases[] = {
      {199, true, 199, "Not enought gems!"},
      {200, true, 10, nullptr},
      {500, true, 310, nullptr},
      {500, false, 500, nullptr},  // no death set the continue up: nothing after the balance check
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gems) + (c.deathAllowsIt ? "" : " without a death's continue"));
    eng::SettingsStore::open("");
    resetHub();
    prefs.setInt("GEMS", c.gems);
    dieAndOpenOffer();
    frames(1);
    // Set after the death, which itself allows the continue and would overwrite the false case.
    // The replay position is made non-zero so that its clearing can be seen.
    hub.replaybuygem = c.deathAllowsIt;
    hub.posreplay = {5, 2, 0};
    const eng::Ref<eng::Entity> before = hub.player;
    click("yes");
    EXPECT_EQ(prefs.getInt("GEMS"), c.gemsAfter);
    EXPECT_EQ(toast(), c.toast ? c.toast : "<none>");
    // Changed gems mark a continue: 200 to 10 is one, 199 to 199 is not.
    const bool continued = c.gemsAfter != c.gems;
    if (continued) {
      EXPECT_EQ(text("GemsText"), "Gems:\n " + std::to_string(c.gemsAfter));
      EXPECT_FALSE(hub.replaybuygem);
      EXPECT_EQ(hub.posreplay.x, 0.0f);
      EXPECT_EQ(hub.posreplay.y, 0.0f);
      EXPECT_TRUE(reloadedAfter(before));
      // reloadedAfter() has run two more frames, so a second charge would show here.
      EXPECT_EQ(prefs.getInt("GEMS"), c.gemsAfter) << "charged once";
    } else {
      const std::string left = text("txtTime");
      // Slightly more than a second, so the whole-second number must have changed.
      runFor(1.1);
      EXPECT_TRUE(before) << "the level stays";
      EXPECT_NE(text("txtTime"), left) << "the countdown goes on";
      EXPECT_EQ(prefs.getInt("GEMS"), c.gems);
    }
  }
}

TEST_F(ContinueOffer, AWatchedAdvertContinuesOnceAndOneClosedEarlyLeavesTheOfferRunning) {
  dieAndOpenOffer();
  frames(1);
  click("reward");  // nothing loaded
  EXPECT_EQ(toast(), "No Ads !");
  EXPECT_EQ(ads->shows, 0);
  runFor(1.6);
  EXPECT_EQ(toast(), "<none>");

  ads->loaded = true;
  click("reward");
  ads->raise(game::AdEvent::Closed);  // skipped
  frames(2);
  const eng::Ref<eng::Entity> before = hub.player;
  EXPECT_TRUE(before);
  // The continue is still unspent, so the next advert can use it.
  EXPECT_TRUE(hub.replaybuygem);
  EXPECT_TRUE(shown("Continue"));
  EXPECT_TRUE(offer().istime);

  ads->loaded = true;
  click("reward");
  ads->raise(game::AdEvent::Rewarded);
  ads->raise(game::AdEvent::Rewarded);  // a network that reports twice
  ads->raise(game::AdEvent::Closed);
  frames(1);
  EXPECT_FALSE(hub.replaybuygem);
  EXPECT_TRUE(reloadedAfter(before));
  // The skipped and the watched advert count; the press with nothing loaded does not.
  EXPECT_EQ(ads->shows, 2);

  // The next death's offer in the new level: its own advert reloads this level, not the last one's.
  const eng::Ref<eng::Entity> second = hub.player;
  // The walk is repeated by hand because dieAndOpenOffer would start another level instead of
  // using the reloaded one.
  press(SDL_SCANCODE_RIGHT);
  ASSERT_GE(until([&] { return shown("TimeoutGUI"); }, 900), 0);
  release(SDL_SCANCODE_RIGHT);
  frames(1);
  ads->loaded = true;
  click("reward");
  ads->watchedToTheEnd();
  EXPECT_TRUE(reloadedAfter(second));
}

TEST_F(ContinueOffer, AnAdvertWatchedWhileTheCountRunsOutStillContinues) {
  dieAndOpenOffer();
  frames(1);
  ads->loaded = true;
  click("reward");
  // Longer than the ten-second count, so the loss panel opens while the advert is still
  // unfinished.
  runFor(10.5);
  EXPECT_TRUE(shown("panelLoss"));
  const eng::Ref<eng::Entity> before = hub.player;
  ads->watchedToTheEnd();
  EXPECT_TRUE(reloadedAfter(before));
}

TEST_F(ContinueOffer, DecliningAndReplayReloadTheLevel) {
  struct Case {
    const char* name;
    bool keepsContinue;  // Replay leaves the hub alone
  };
  for (const Case c : {Case{"nothanks", false}, Case{"Replay", true}}) {
    SCOPED_TRACE(c.name);
    resetHub();
    dieAndOpenOffer();
    // The decline button appears only when the count reaches 5, hence the long limit.
    ASSERT_GE(until([&] { return shown("nothanks"); }, 600), 0);
    const eng::Ref<eng::Entity> before = hub.player;
    // Made a std::string because == on two char pointers would compare addresses.
    if (std::string(c.name) == "nothanks")
      click("nothanks");
    else
      offer().Replay();
    EXPECT_EQ(hub.replaybuygem, c.keepsContinue);
    EXPECT_TRUE(reloadedAfter(before));
  }
}

}  // namespace
