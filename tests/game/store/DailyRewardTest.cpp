#include <string>
#include <vector>

#include "game/store/DailyReward.h"
#include "game/store/DailyRewardPanel.h"
#include "tests/game/store/MenuHostFixture.h"
#include "tests/game/store/TimeServer.h"

namespace {

class DailyRewardTest : public MenuHostFixture {
 protected:
  int updateNumberCalls = 0;
  int waitHours = 24;

  void SetUp() override {
    MenuHostFixture::SetUp();
    // A stall is given up well before its ten seconds, and a test does not sit through the
    // game's own five.
    clock.requestOptions.totalTimeout = 1.5;
    content = [this](eng::Scene& s, eng::Entity* canvas) {
      eng::Entity* e = game::buildDailyRewardPanel(s, canvas);
      auto* d = e->getComponent<game::DailyReward>();
      d->hours = waitHours;
      d->UpdateNumber = [this] { ++updateNumberCalls; };
    };
  }
  game::DailyReward* reward() {
    eng::Entity* e = findAny("DailyReward");
    return e ? e->getComponent<game::DailyReward>() : nullptr;
  }
  // Opens the menu against a server that answers `answer`, and waits for the reply.
  void openMenuAt(TimeServer& server) {
    ASSERT_TRUE(server.ready());
    clock._url = server.url();
    openMenu();
    untilAnswered();
    frames(1);
  }
  std::string label() { return textOf(reward()->timeLabel.get()); }
  void claimedBefore(int giftDay, const std::string& timer, int date) {
    prefs.setInt("GiftDay", giftDay);
    prefs.setString("_timer", timer);
    prefs.setInt("_date", date);
  }
  struct Saved {
    int coins, gems, giftDay, date;
    std::string timer;
    bool operator==(const Saved&) const = default;
  };
  Saved saved() {
    return {prefs.getInt("COINS"), prefs.getInt("GEMS"), prefs.getInt("GiftDay"), prefs.getInt("_date"),
            prefs.getString("_timer")};
  }
};

TEST_F(DailyRewardTest, FirstClaimPaysDayOneAndStampsTheClaimWithTheNetworkTime) {
  TimeServer server("ok", "2019-07-15/14:05:33");
  openMenuAt(server);
  ASSERT_TRUE(shown("daily")) << "a reward waiting opens the panel by itself";
  EXPECT_EQ(label(), "CLAIM REWARD");
  EXPECT_TRUE(interactable("timerButton"));
  EXPECT_EQ(textOf(reward()->txtDay_Coins[6].get()), "250");
  EXPECT_EQ(textOf(reward()->txtDay_Gems[6].get()), "90");
  EXPECT_FALSE(prefs.hasKey("COINS"));

  tap("timerButton");
  EXPECT_EQ(prefs.getInt("COINS"), 10);
  EXPECT_EQ(prefs.getInt("GEMS"), 10);
  EXPECT_EQ(prefs.getInt("GiftDay"), 1);
  EXPECT_EQ(toast(), "Recived Success!");
  EXPECT_EQ(updateNumberCalls, 1);
  EXPECT_FALSE(interactable("timerButton"));
  untilAnswered();
  frames(1);
  EXPECT_EQ(prefs.getString("_timer"), "14:05:33");
  EXPECT_EQ(prefs.getInt("_date"), 20190715);
  EXPECT_EQ(label(), "NOT READY");
  EXPECT_TRUE(shown("Claimed1"));
  EXPECT_FALSE(shown("Claimed2"));
  runFor(1.6);
  EXPECT_FALSE(shown("daily")) << "the panel closes 1.5 s after a claim";
  EXPECT_EQ(toast(), "<none>");

  // Back to the menu the same day: nothing more to claim.
  openMenuAt(server);
  EXPECT_FALSE(interactable("timerButton"));
  EXPECT_EQ(label(), "NOT READY");
  tap("timerButton");
  EXPECT_EQ(prefs.getInt("COINS"), 10);
}

TEST_F(DailyRewardTest, TheNextNetworkDayOffersTheNextRewardWhateverTheWait) {
  claimedBefore(1, "23:59:00", 20190715);
  prefs.setInt("COINS", 5);
  TimeServer server("ok", "2019-07-16/00:00:10");
  openMenuAt(server);
  EXPECT_EQ(label(), "CLAIM REWARD");
  EXPECT_TRUE(shown("Claimed1"));
  EXPECT_EQ(reward()->arrParentGift[1]->getComponent<eng::UiImage>()->sprite(), reward()->isImgGift)
      << "day 2's frame is the one within reach";
  tap("timerButton");
  EXPECT_EQ(prefs.getInt("COINS"), 5 + 50);
  EXPECT_EQ(prefs.getInt("GEMS"), 20);
  EXPECT_EQ(prefs.getInt("GiftDay"), 2);
  untilAnswered();
  frames(1);
  EXPECT_EQ(prefs.getInt("_date"), 20190716);
}

// The waiting time of 12 hours after a claim at 08:00: at 15:00 five twelfths are left; the
// countdown ends at 20:00 and the reward is offered once the network time agrees.
TEST_F(DailyRewardTest, OnTheSameDayTheRewardWaitsOutTheWaitingTimeOnTheNetworkClock) {
  waitHours = 12;
  claimedBefore(3, "08:00:00", 20190715);
  {
    TimeServer server("ok", "2019-07-15/15:00:00");
    openMenuAt(server);
    EXPECT_FALSE(interactable("timerButton"));
    EXPECT_EQ(label(), "NOT READY");
    EXPECT_NEAR(reward()->_value, 5.0 / 12.0, 1e-4);
    EXPECT_NEAR(findAny("_progress")->getComponent<eng::UiRect>()->size.x, reward()->progressWidth * 5 / 12,
                0.5);
  }
  {
    TimeServer server("ok", "2019-07-15/19:59:58");
    openMenuAt(server);
    EXPECT_FALSE(interactable("timerButton"));
    const int before = clock.requestCount();
    // Two seconds of play run the bar out; the check that follows asks the server again.
    TimeServer later("ok", "2019-07-15/20:00:01");
    clock._url = later.url();
    runFor(2.1);
    EXPECT_EQ(clock.requestCount(), before + 1);
    untilAnswered();
    frames(1);
    EXPECT_EQ(label(), "CLAIM REWARD");
    EXPECT_TRUE(interactable("timerButton"));
  }
  {
    TimeServer server("ok", "2019-07-15/20:00:00");
    openMenuAt(server);
    EXPECT_TRUE(interactable("timerButton")) << "exactly the waiting time is enough";
  }
}

TEST_F(DailyRewardTest, TheSeventhClaimPaysDaySevenAndThePanelIsGoneAfterwards) {
  claimedBefore(6, "10:00:00", 20190720);
  TimeServer server("ok", "2019-07-21/09:00:00");
  openMenuAt(server);
  for (int day = 1; day <= 6; ++day) EXPECT_TRUE(shown("Claimed" + std::to_string(day))) << day;
  tap("timerButton");
  EXPECT_EQ(prefs.getInt("COINS"), 250);
  EXPECT_EQ(prefs.getInt("GEMS"), 90);
  EXPECT_EQ(prefs.getInt("GiftDay"), 7);
  untilAnswered();
  openMenuAt(server);
  EXPECT_FALSE(shown("DailyReward"));
  EXPECT_FALSE(shown("daily"));
  EXPECT_EQ(clock.requestCount(), 2) << "no time check once the week is done";
}

TEST_F(DailyRewardTest, TappingTwiceOrComingBackBeforeTheStampNeverPaysTwice) {
  TimeServer server("refuse");
  ASSERT_TRUE(server.ready());
  clock._url = server.url();
  openMenu();  // a fresh player: the claim needs no time
  EXPECT_TRUE(interactable("timerButton"));
  // Two taps land in one frame, then more while the time check runs.
  auto* ui = eng::UiSystem::of(scene());
  const eng::Vec2 at =
      ui->canvas().canvasToScreen(findAny("timerButton")->getComponent<eng::UiRect>()->canvasBox().center());
  for (int i = 0; i < 2; ++i) {
    pendingPointers.push_back({eng::PointerEvent::Phase::Down, 1 + i, at.x, at.y});
    pendingPointers.push_back({eng::PointerEvent::Phase::Up, 1 + i, at.x, at.y});
  }
  frames(1);
  reward()->rewardClicked();  // and a stale call straight at the handler
  tap("timerButton");
  EXPECT_EQ(saved(), (Saved{10, 10, 1, 0, "Standby"}));
  untilAnswered();
  // The clock never answered: "Standby" stays, and the next menu start does not offer day 2.
  openMenu();
  untilAnswered();
  tap("timerButton");
  EXPECT_EQ(saved(), (Saved{10, 10, 1, 0, "Standby"}));
  EXPECT_EQ(label(), "Checking the time");
}

TEST_F(DailyRewardTest, AnEarlierReplyOfTheRunStandsInWhenTheServerGoesAway) {
  auto server = std::make_unique<TimeServer>("ok", "2019-07-15/08:00:00");
  openMenuAt(*server);
  server.reset();  // the server dies after the menu came up
  tap("timerButton");
  untilAnswered();
  frames(1);
  EXPECT_FALSE(clock.lastError().empty());
  EXPECT_EQ(prefs.getString("_timer"), "08:00:00");
  EXPECT_EQ(prefs.getInt("_date"), 20190715);
  EXPECT_EQ(label(), "NOT READY");
}

// Saved values the game never writes (a damaged or edited store) give a clear outcome.
TEST_F(DailyRewardTest, DamagedSavedValuesGiveTheDocumentedFallbackInsteadOfAStuckPanel) {
  waitHours = 12;
  TimeServer server("ok", "2019-07-15/13:00:00");
  struct Case {
    const char* what;
    std::function<void()> damage;
    bool offered;
    int coinsAfterClaim;
  };
  const std::vector<Case> cases = {
      {"claim date not a date", [&] { claimedBefore(2, "08:00:00", 99999999); }, true, 70},
      {"claim time unreadable: the wait runs from midnight", [&] { claimedBefore(2, "half past", 20190715); },
       true, 70},
      {"negative day count starts the week again", [&] { claimedBefore(-4, "", 0); }, true, 10},
      {"day count saved as text", [&] { prefs.setString("GiftDay", "three"); }, true, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::SettingsStore::open("");
    clock.reset();
    c.damage();
    openMenuAt(server);
    EXPECT_EQ(interactable("timerButton"), c.offered);
    tap("timerButton");
    EXPECT_EQ(prefs.getInt("COINS"), c.coinsAfterClaim);
  }
}

// Whatever the endpoint does, the menu goes on: frames keep coming and taps are served while the
// request waits, the claim stays off, "Checking the time" stays up and no saved key changes.
TEST_F(DailyRewardTest, ADeadSlowOrLyingClockLeavesTheClaimOffAndTheMenuRunning) {
  for (const char* mode :
       {"refuse", "stall", "huge", "garbage", "junk", "noslash", "future", "past", "status"}) {
    SCOPED_TRACE(mode);
    eng::SettingsStore::open("");
    clock.reset();
    claimedBefore(2, "10:00:00", 20190715);
    prefs.setInt("COINS", 123);
    prefs.setInt("GEMS", 45);
    const Saved before = saved();
    TimeServer server(mode, "2019-07-16/10:00:00");
    ASSERT_TRUE(server.ready());
    clock._url = server.url();
    openMenu();
    reward()->Open();
    EXPECT_EQ(label(), "Checking the time");
    // While the request is out, the player closes the panel and opens it again.
    tap("DailyClose");
    EXPECT_FALSE(shown("daily"));
    reward()->Open();
    const int waited = untilAnswered();
    frames(1);
    if (std::string(mode) == "stall") {
      EXPECT_GT(waited, 30) << "frames ran all through the stall";
    }
    EXPECT_FALSE(clock.lastError().empty());
    EXPECT_FALSE(clock.current().has_value());
    EXPECT_EQ(label(), "Checking the time");
    EXPECT_FALSE(interactable("timerButton"));
    tap("timerButton");
    EXPECT_EQ(saved(), before);
  }
}

}  // namespace
