/*
 * Checks who gets paid for an advert, when and on which thread, first against a network driven by
 * hand and then against the house network in a running engine. Media installs handlers in the
 * network; a reward raised through them waits in the main Dispatcher, which the MediaSlots tests
 * drain themselves and the HouseAdverts tests leave to engine frames. Media and the dispatcher are
 * shared by the whole process, so the fixtures drain old work, set the network before Initialize
 * and call Shutdown at the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/services/AdOverlay.h"
#include "game/services/HouseAdNetwork.h"
#include "game/services/Media.h"

namespace {

using game::AdEvent;
using game::AdFormat;
using game::Media;

// A network the test drives by hand: it records what the slots ask for and raises the events the
// test chooses, from the test's thread or another.
class ScriptedNetwork : public game::AdNetwork {
 public:
  // The arrays are indexed by the numeric AdFormat; index 2 is the rewarded video in the tests
  // below. The flags are atomic because they are read and written without the mutex.
  std::array<std::atomic<bool>, 3> loaded{};
  std::array<int, 3> loads{}, shows{};
  std::array<EventHandler, 3> handlers;
  std::mutex mutex;

  void initialize(const std::string&) override {}
  void setHandler(AdFormat f, EventHandler h) override {
    std::lock_guard lock(mutex);
    handlers[size_t(f)] = std::move(h);
  }
  // Only counts the request. No load finishes by itself, so a slot becomes loaded just when a test
  // sets its flag.
  void load(AdFormat f, const std::string&, const game::AdRequest&) override { ++loads[size_t(f)]; }
  bool isLoaded(AdFormat f) const override { return loaded[size_t(f)]; }
  // Showing uses the advert up, so a test has to set the flag again before a second Show.
  void show(AdFormat f) override {
    ++shows[size_t(f)];
    loaded[size_t(f)] = false;
  }
  void destroy(AdFormat) override {}
  bool showingFullScreen() const override { return false; }
  // The handler runs with the mutex held, so it must not call setHandler or raise from inside: the
  // lock is not recursive. A format without a handler is skipped.
  void raise(AdFormat f, AdEvent e) {
    std::lock_guard lock(mutex);
    if (handlers[size_t(f)]) handlers[size_t(f)](e, "");
  }
  // Raises the events from a thread of their own, as an outside network does.
  void raiseElsewhere(AdFormat f, std::vector<AdEvent> events) {
    // The join returns once every event has been raised, so counters can be read without a race,
    // and a reward not yet paid by then must be waiting in the dispatcher.
    std::thread([&, f, events] {
      for (AdEvent e : events) raise(f, e);
    }).join();
  }
};

class MediaSlots : public ::testing::Test {
 protected:
  std::shared_ptr<ScriptedNetwork> net = std::make_shared<ScriptedNetwork>();
  void SetUp() override {
    // Work left in the shared queue by an earlier test runs off here, before this test's network
    // is in place.
    eng::Dispatcher::main().drain();
    Media::UseNetwork(net);
    Media::Initialize();
  }
  void TearDown() override { Media::Shutdown(); }
};

TEST_F(MediaSlots, AnUnknownTypeShowsNothingAndTheBannerCountsAsLoadedBeforeAnyLoad) {
  EXPECT_TRUE(Media::BannerLoaded());
  int calls = 0;
  // With every slot loaded, only the type itself can be what stops the show. The values tried, 3
  // and -1, would both index outside an array of three slots.
  for (auto& l : net->loaded) l = true;
  Media::Show(
      static_cast<Media::Type>(3), [&] { ++calls; }, [&] { ++calls; });
  Media::Show(
      static_cast<Media::Type>(-1), [&] { ++calls; }, [&] { ++calls; });
  // Not even the fail callback runs, unlike for a known type that has no advert loaded.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(net->shows, (std::array<int, 3>{0, 0, 0}));
}

TEST_F(MediaSlots, WithoutALoadedAdvertTheFailCallbackRunsAtOnceInsteadOfShowing) {
  for (Media::Type type : {Media::Type::Interstitial, Media::Type::Rewarded}) {
    int complete = 0, fail = 0;
    Media::Show(
        type, [&] { ++complete; }, [&] { ++fail; });
    // No drain comes before this check, so the failure is delivered inside the Show call itself,
    // while a reward goes through the queue.
    EXPECT_EQ(fail, 1);
    EXPECT_EQ(complete, 0);
    Media::Show(type, nullptr, nullptr);  // absent callbacks are skipped
  }
  EXPECT_EQ(net->shows, (std::array<int, 3>{0, 0, 0}));
}

TEST_F(MediaSlots, TheRewardReachesTheGameOnlyThroughTheFrameQueueAndOnlyOncePerVideo) {
  int first = 0, second = 0;
  net->loaded[2] = true;
  Media::Show(
      Media::Type::Rewarded, [&] { ++first; }, nullptr);
  // A network that reports the reward twice, then the close, from its own thread.
  net->raiseElsewhere(AdFormat::Rewarded, {AdEvent::Rewarded, AdEvent::Rewarded, AdEvent::Closed});
  EXPECT_EQ(first, 0) << "paid on the network's thread";
  eng::Dispatcher::main().drain();
  EXPECT_EQ(first, 1);
  // One load comes from the set-up and one from the close, 1 + 1 = 2.
  EXPECT_EQ(net->loads[2], 2) << "the close asks for the next video";

  net->loaded[2] = true;
  Media::Show(
      Media::Type::Rewarded, [&] { ++second; }, nullptr);
  net->raiseElsewhere(AdFormat::Rewarded, {AdEvent::Rewarded, AdEvent::Closed});
  eng::Dispatcher::main().drain();
  // Each video pays its own callback; the first one, already paid, must not be called for the
  // second video.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(MediaSlots, AVideoClosedBeforeItsRewardPaysNothingEvenIfALateRewardFollows) {
  int complete = 0, fail = 0;
  net->loaded[2] = true;
  Media::Show(
      Media::Type::Rewarded, [&] { ++complete; }, [&] { ++fail; });
  // The usual two events in the opposite order: the close ends the claim, so the reward after it
  // finds nothing to pay. The fail callback stays silent too, because the advert was shown.
  net->raiseElsewhere(AdFormat::Rewarded, {AdEvent::Closed, AdEvent::Rewarded});
  eng::Dispatcher::main().drain();
  EXPECT_EQ(complete, 0);
  EXPECT_EQ(fail, 0);
}

TEST_F(MediaSlots, ARewardQueuedForASlotThatIsGoneIsDropped) {
  int complete = 0;
  net->loaded[2] = true;
  Media::Show(
      Media::Type::Rewarded, [&] { ++complete; }, nullptr);
  net->raiseElsewhere(AdFormat::Rewarded, {AdEvent::Rewarded});
  // Coming between the raise and the drain, this makes the queued reward run when its slot no
  // longer exists.
  Media::Shutdown();
  eng::Dispatcher::main().drain();
  EXPECT_EQ(complete, 0);
}

TEST(MediaFacade, BeforeInitializeNothingIsLoadedAndShowingIsHarmless) {
  // Puts the facade into its uninitialized state whatever ran before, so the result does not
  // depend on the order of the tests.
  Media::Shutdown();
  EXPECT_FALSE(Media::BannerLoaded());
  EXPECT_FALSE(Media::RewardedLoaded());
  int calls = 0;
  Media::Show(
      Media::Type::Rewarded, [&] { ++calls; }, [&] { ++calls; });
  Media::DestroyBanner();
  EXPECT_EQ(calls, 0);
}

// The house network in a real scene, with short loads and adverts.
class HouseAdverts : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  eng::Engine engine;
  // Shared with Media and kept here so that tests can wait for its loading work.
  std::shared_ptr<game::HouseAdNetwork> house;

  static void SetUpTestSuite() { eng::SpriteAtlas::instance().load(HOPLANDS_BUILT_ASSETS "/art"); }

  // Called by each test in place of a SetUp, because the fill mode must be in the config before
  // the network is made. A test that calls it twice shuts Media down in between.
  void start(game::HouseAdConfig::Fill fill) {
    eng::SettingsStore::open("");
    eng::Dispatcher::main().drain();
    game::HouseAdConfig config;
    config.fill = fill;
    config.loadSeconds = 0.01;
    config.slowLoadSeconds = 0.4;
    // At 60 frames a second this advert lasts 30 frames and the interstitial below 15; the frame
    // counts in the tests depend on it.
    config.rewardedSeconds = 0.5;
    config.interstitialSeconds = 0.25;
    house = std::make_shared<game::HouseAdNetwork>(config);
    engine.registerScene("Blank", [](eng::Scene& s) { s.addSystem<eng::UiSystem>(s); });
    engine.loadSceneNow("Blank");
    Media::UseNetwork(house);
    Media::Initialize();
  }
  void TearDown() override { Media::Shutdown(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  // Runs frames until the condition holds, within a few seconds of wall time.
  bool until(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      // Loads take wall time while the scene moves by frames, so each turn gives the network a
      // short wait and then runs one frame to pass on its results.
      house->waitIdle(0.005);
      frames(1);
    }
    return true;
  }
  eng::Entity* overlay() { return engine.scene()->find("AdOverlay"); }
  void pressClose() {
    eng::Entity* close = engine.scene()->find("AdClose");
    // A failed ASSERT leaves only this helper, so the calling test would go on.
    ASSERT_NE(close, nullptr);
    close->getComponent<eng::UiButton>()->onClick();
  }
};

TEST_F(HouseAdverts, ARewardedAdvertWatchedToTheEndPaysOnceThenTheNextOneLoads) {
  start(game::HouseAdConfig::Fill::Full);
  ASSERT_TRUE(until([] { return Media::RewardedLoaded(); }));
  int complete = 0, fail = 0;
  std::thread::id paidOn;
  Media::Show(
      Media::Type::Rewarded,
      [&] {
        ++complete;
        paidOn = std::this_thread::get_id();
      },
      [&] { ++fail; });
  ASSERT_NE(overlay(), nullptr);
  EXPECT_FALSE(Media::RewardedLoaded()) << "a shown advert is used up";
  // 20 frames are about 0.33 s, short of the advert's 0.5 s.
  frames(20);
  EXPECT_EQ(complete, 0) << "paid before the advert ran out";
  ASSERT_TRUE(until([&] { return complete == 1; }));
  EXPECT_EQ(paidOn, std::this_thread::get_id());
  const std::string shown = engine.scene()->find("AdCountdown")->getComponent<eng::UiText>()->text;
  // Searching backwards from position 0 can match only at the very start, so this tests the prefix
  // and leaves the rest of the text open.
  EXPECT_EQ(shown.rfind("Reward earned", 0), 0u) << shown;
  pressClose();
  frames(1);
  EXPECT_EQ(overlay(), nullptr);
  ASSERT_TRUE(until([] { return Media::RewardedLoaded(); })) << "the next video is loaded after the close";
  EXPECT_EQ(complete, 1);
  EXPECT_EQ(fail, 0);
}

TEST_F(HouseAdverts, ARewardedAdvertClosedEarlyPaysNothingAndALevelChangeClosesIt) {
  start(game::HouseAdConfig::Fill::Full);
  ASSERT_TRUE(until([] { return Media::RewardedLoaded(); }));
  int complete = 0;
  Media::Show(
      Media::Type::Rewarded, [&] { ++complete; }, nullptr);
  // 10 frames are about 0.17 s, so the close comes early. The 60 frames after it, a full second,
  // would bring out a reward whose countdown had gone on.
  frames(10);
  pressClose();
  frames(60);
  house->waitIdle(1);
  frames(1);
  EXPECT_EQ(complete, 0);

  // Shown again and taken down with its scene before the end: no reward either.
  ASSERT_TRUE(until([] { return Media::RewardedLoaded(); }));
  Media::Show(
      Media::Type::Rewarded, [&] { ++complete; }, nullptr);
  // The overlay goes with its scene and no button is pressed, yet the slot must learn of the end,
  // or the next video awaited below would not load.
  engine.loadSceneNow("Blank");
  frames(60);
  house->waitIdle(1);
  frames(1);
  EXPECT_EQ(complete, 0);
  EXPECT_TRUE(until([] { return Media::RewardedLoaded(); }));
}

TEST_F(HouseAdverts, AnInterstitialCompletesAsItIsShownAndClosesByItself) {
  start(game::HouseAdConfig::Fill::Full);
  ASSERT_TRUE(until([] { return Media::InterstitialLoaded(); }));
  bool overlayUpAtCompletion = false;
  Media::Show(
      Media::Type::Interstitial, [&] { overlayUpAtCompletion = overlay() != nullptr; }, nullptr);
  EXPECT_TRUE(overlayUpAtCompletion);
  // 20 frames run past the 15 that the interstitial lasts.
  frames(20);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_TRUE(until([] { return Media::InterstitialLoaded(); }));
}

TEST_F(HouseAdverts, TheFillSettingDecidesWhetherAndWhenAdvertsArrive) {
  start(game::HouseAdConfig::Fill::None);
  house->waitIdle(1);
  frames(30);
  EXPECT_FALSE(Media::RewardedLoaded());
  EXPECT_FALSE(Media::InterstitialLoaded());
  int fail = 0;
  Media::Show(Media::Type::Rewarded, nullptr, [&] { ++fail; });
  EXPECT_EQ(fail, 1);
  EXPECT_EQ(overlay(), nullptr);
  Media::Shutdown();

  start(game::HouseAdConfig::Fill::Slow);
  // 50 ms is five times the fast load of 0.01 s but only an eighth of the slow one of 0.4 s.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(Media::RewardedLoaded()) << "a slow network is not loaded after a fast one's delay";
  EXPECT_TRUE(until([] { return Media::RewardedLoaded(); }));
}

TEST(HouseAdConfig, TheSavedChoiceIsReadAndACommandLineChoiceWins) {
  using Fill = game::HouseAdConfig::Fill;
  struct Case {
    const char* saved;
    std::optional<Fill> cli;
    Fill expected;
  } cases[] = {{"", std::nullopt, Fill::Full},
               {"none", std::nullopt, Fill::None},
               {"slow", std::nullopt, Fill::Slow},
               {"garbage", std::nullopt, Fill::Full},
               {"none", Fill::Full, Fill::Full}};
  for (const Case& c : cases) {
    eng::SettingsStore::open("");
    eng::SettingsStore::instance().setString("ADS_FILL", c.saved);
    game::HouseAdConfig::commandLineFill = c.cli;
    EXPECT_EQ(game::HouseAdConfig::fromSettings().fill, c.expected) << c.saved;
  }
  // The override is static, so without this reset the last case's Full would win over saved
  // choices in later tests.
  game::HouseAdConfig::commandLineFill.reset();
}

}  // namespace
