/*
 * Checks the process-wide Application object by feeding it hand-made SDL events and reading back
 * its state and what its listeners heard, so no event loop is needed. Web addresses go to a fake
 * opener that records them instead of launching anything. Because all tests share one instance,
 * each starts with a fresh opener and ends with the application in the foreground, and a test that
 * changes the frame rate sets it again before it ends. Listeners capture local variables, so their
 * subscriptions are locals too and end with the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"

namespace {

using eng::Application;
using eng::LifecycleEvent;

SDL_Event appEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// SDL reports window changes under a single event type and tells them apart by a second code
// inside the window data, so both must be filled in.
SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class ApplicationTest : public ::testing::Test {
 protected:
  Application& app = Application::instance();
  std::vector<std::string> opened;
  void SetUp() override {
    app.setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // Leave the shared instance in the foreground for the next test.
    app.handleEvent(appEvent(SDL_APP_DIDENTERFOREGROUND));
  }
};

// The scheme is matched without regard to case, and a host is required: an address with nothing
// between the double slash and its end, or before the next slash, is refused. A space or line
// break anywhere refuses the whole address, even if it begins well.
TEST_F(ApplicationTest, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://hoplands.example.org/privacy", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/a?b=c#d", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/file", false},
      {"mailto:someone@example.org", false},
      {"market://details?id=org.hoplands.game", false},
      {"https://", false},
      {"https:///path-only", false},
      {"http//example.org", false},
      {" https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\nfile:///etc/passwd", false},
      {"", false},
  };
  for (auto& c : cases) {
    opened.clear();
    EXPECT_EQ(app.openUrl(c.url), c.opens) << c.url;
    // The count shows that a refused address never reached the opener, which the return value
    // alone would not prove. The list is cleared for each case so that the count covers one call.
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
  }
}

TEST_F(ApplicationTest, PlatformRefusalIsReported) {
  app.setUrlOpener([](const std::string&) { return false; });
  // The address itself is acceptable, so the false can only come from the opener.
  EXPECT_FALSE(app.openUrl("https://example.org"));
}

TEST_F(ApplicationTest, LifecycleEventsReachEveryListenerUntilItUnsubscribes) {
  std::vector<LifecycleEvent> a, b;
  eng::Subscription sa = app.subscribe([&](LifecycleEvent e) { a.push_back(e); });
  {
    // This subscription ends with the inner block, so b hears the two events on the way to the
    // background while a hears all four.
    eng::Subscription sb = app.subscribe([&](LifecycleEvent e) { b.push_back(e); });
    app.handleEvent(appEvent(SDL_APP_WILLENTERBACKGROUND));
    app.handleEvent(appEvent(SDL_APP_DIDENTERBACKGROUND));
    EXPECT_TRUE(app.inBackground());
  }
  app.handleEvent(appEvent(SDL_APP_WILLENTERFOREGROUND));
  app.handleEvent(appEvent(SDL_APP_DIDENTERFOREGROUND));
  EXPECT_FALSE(app.inBackground());
  EXPECT_EQ(a, (std::vector<LifecycleEvent>{
                   LifecycleEvent::WillEnterBackground, LifecycleEvent::DidEnterBackground,
                   LifecycleEvent::WillEnterForeground, LifecycleEvent::DidEnterForeground}));
  EXPECT_EQ(b.size(), 2u) << "the destroyed subscription heard nothing more";
}

TEST_F(ApplicationTest, AListenerMayUnsubscribeAnotherWhileBeingTold) {
  int heardByVictim = 0;
  // Declared before the killer because the killer's callback refers to it; it stays empty until
  // the killer has subscribed. That order matters: the killer is told first and resets the victim
  // during the same notification, so the victim must be skipped although it was subscribed when
  // the notification began.
  eng::Subscription victim;
  eng::Subscription killer = app.subscribe([&](LifecycleEvent) { victim.reset(); });
  victim = app.subscribe([&](LifecycleEvent) { ++heardByVictim; });
  app.notify(LifecycleEvent::LowMemory);
  EXPECT_EQ(heardByVictim, 0);
  EXPECT_FALSE(victim.active());
}

TEST_F(ApplicationTest, MinimizingTheWindowIsGoingToTheBackgroundOnce) {
  std::vector<LifecycleEvent> seen;
  eng::Subscription s = app.subscribe([&](LifecycleEvent e) { seen.push_back(e); });
  // A restore counts only after a minimize, and a second minimize adds nothing, so four window
  // events yield one pair of events each way. This relies on the application being in the
  // foreground at the start.
  app.handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));  // from maximized: nothing
  app.handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  app.handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(app.inBackground());
  app.handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_EQ(seen, (std::vector<LifecycleEvent>{
                      LifecycleEvent::WillEnterBackground, LifecycleEvent::DidEnterBackground,
                      LifecycleEvent::WillEnterForeground, LifecycleEvent::DidEnterForeground}));
}

TEST_F(ApplicationTest, ScreenStaysAwakeOnRequest) {
  // SDL's screen saver control belongs to its video subsystem, so the test starts that first and
  // shuts it down at the end.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  app.keepScreenAwake(true);
  EXPECT_TRUE(app.screenKeptAwake());
  app.keepScreenAwake(false);
  EXPECT_FALSE(app.screenKeptAwake());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(ApplicationTest, TargetFrameRateGivesTheFrameTime) {
  app.setTargetFrameRate(60);
  EXPECT_DOUBLE_EQ(app.targetFrameTime(), 1.0 / 60);
  // A rate of 0 gives a frame time of 0 instead of a division by zero.
  app.setTargetFrameRate(0);
  EXPECT_EQ(app.targetFrameTime(), 0);
  app.setTargetFrameRate(60);
}

}  // namespace
