/*
 * Drives the menu's small dialogs and the push listener through taps and frames on a hosted menu,
 * then checks what is shown, what is saved in the settings and which addresses would have been
 * opened. The Dialogs fixture installs a capturing URL opener and a content callback that fills
 * the canvas; PushMessages adds the push listener and an analytics log in a temporary directory.
 * The opener and the dialog controller's run state outlive a menu load and a test, so SetUp and
 * TearDown both deal with them.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Application.h"
#include "game/menu/StaticStrings.h"
#include "game/services/Analytics.h"
#include "game/services/CookiesGUIController.h"
#include "game/services/DialogGUIController.h"
#include "game/services/DialogText.h"
#include "game/services/LocalMessaging.h"
#include "game/services/PushNotificationController.h"
#include "game/services/RateGUIController.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/game/store/MenuHostFixture.h"

namespace {

using game::StaticStrings;

// The menu as it hosts the small dialogs: the persistent holder with the data-use dialog, the
// rate dialog and the push listener. Addresses the game opens are caught instead of opened.
class Dialogs : public MenuHostFixture {
 protected:
  std::vector<std::string> opened;
  // Read when the content callback runs, not when it is installed, so a derived fixture can still
  // set it after this SetUp, as long as no menu has been opened.
  bool withPush = false;

  void SetUp() override {
    MenuHostFixture::SetUp();
    game::DialogGUIController::ResetRun();
    // The lambda captures the fixture, so TearDown has to take it out again before the fixture is
    // destroyed.
    eng::Application::instance().setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    content = [this](eng::Scene& s, eng::Entity* canvas) {
      game::buildDialogHolder(s, canvas);
      game::buildRateDialog(s, canvas);
      if (withPush) s.createEntity("Push", canvas)->addComponent<game::PushNotificationController>();
    };
  }
  void TearDown() override {
    eng::Application::instance().setUrlOpener(nullptr);
    game::DialogGUIController::ResetRun();
    MenuHostFixture::TearDown();
  }
  void openRate() {
    findAny("RateGUI")->setActive(true);
    frames(1);
  }
};

TEST_F(Dialogs, TheRateDialogsChoicesCloseItAndOnlyOkAndNeverAreRemembered) {
  struct Case {
    const char* button;
    // Expected RATE_WAS_DONE after the tap. A 0 also means that the key must be absent, because
    // reading a missing key gives 0 as well.
    int rateWasDone;
    std::vector<std::string> opened;
  };
  const std::vector<Case> cases = {
      {"RateLaterButton", 0, {}},
      {"RateNeverButton", 1, {}},
      {"RateOkButton", 1, {"market://details?id=org.hoplands.game"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Without a fresh store and list, the mark saved by the Never case could make the Ok case pass
    // by itself.
    eng::SettingsStore::open("");
    opened.clear();
    openMenu();
    openRate();
    EXPECT_EQ(text("RateText"), "Do you like this game?\nPlease rate it 5 stars :-)");
    EXPECT_EQ(game::dialogText(findAny("RateLaterButton")), "Later");
    tap(c.button);
    EXPECT_FALSE(shown("RateGUI"));
    EXPECT_EQ(prefs.getInt("RATE_WAS_DONE"), c.rateWasDone);
    EXPECT_EQ(prefs.hasKey("RATE_WAS_DONE"), c.rateWasDone != 0) << "Later stores nothing at all";
    EXPECT_EQ(opened, c.opened);
  }
}

TEST_F(Dialogs, OkOpensTheStorePageOfTheRunningApplicationOnly) {
  eng::Application& app = eng::Application::instance();
  // The identifier belongs to the application singleton, so it is kept here and put back before
  // the check, for the tests that follow.
  const std::string id = app.identifier();
  app.setIdentifier("org.example.other_build");
  openMenu();
  openRate();
  tap("RateOkButton");
  app.setIdentifier("bad id&x=1");  // never passed on as part of an address
  openRate();
  tap("RateOkButton");
  app.setIdentifier(id);
  // Two taps on Ok but one address: the identifier with a space, '&' and '=' adds nothing to the
  // list.
  EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=org.example.other_build"});
}

TEST_F(Dialogs, TheDataUseDialogStaysClosedForTheRunAndComesBackOnTheNextLaunch) {
  openMenu();
  ASSERT_TRUE(shown("CookiesGUI"));
  EXPECT_EQ(text("CookiesTitle"), "Cookies");
  EXPECT_EQ(text("CookiesMessage"), StaticStrings::cookiesDialogMessage);
  EXPECT_EQ(game::dialogText(findAny("CookiesOkButton")), "OK");
  EXPECT_EQ(game::dialogText(findAny("CookiesReadMoreButton")), "Read more");
  tap("CookiesOkButton");
  EXPECT_FALSE(shown("CookiesGUI"));
  EXPECT_TRUE(opened.empty());

  // The menu is built anew and nothing was saved, so the dismissal can only come from state the
  // controller keeps for the run.
  openMenu();  // back from a level
  EXPECT_FALSE(shown("CookiesGUI"));
  EXPECT_TRUE(prefs.allEntries().empty()) << "the dialog saves nothing";

  game::DialogGUIController::ResetRun();  // the game starts again
  openMenu();
  ASSERT_TRUE(shown("CookiesGUI"));
  tap("CookiesReadMoreButton");
  EXPECT_FALSE(shown("CookiesGUI"));
  EXPECT_EQ(opened, std::vector<std::string>{StaticStrings::cookiesPolicyUrl});
}

TEST_F(Dialogs, OneDialogHolderAfterTwoMenuLoadsAndAgainstASecondCopy) {
  openMenu();
  openMenu();
  // Shows that the second open really loaded the menu again, so a single holder is not just the
  // result of a skipped load.
  EXPECT_EQ(menuLoads, 2);
  EXPECT_EQ(countNamed("DialogGUI"), 1);
  EXPECT_EQ(countNamed("CookiesGUI"), 1);
  eng::Entity* holder = findAny("DialogGUI");
  EXPECT_EQ(game::DialogGUIController::instance.get(), holder->getComponent<game::DialogGUIController>());

  // A second holder in the same scene: the builder refuses it, and a stray copy removes itself.
  EXPECT_EQ(game::buildDialogHolder(scene(), findAny("Canvas")), nullptr);
  // Creating the entity by hand goes around the builder's refusal, which leaves the component's
  // own check as the thing tested.
  eng::Entity* copy = scene().createEntity("DialogGUI", findAny("Canvas"));
  copy->addComponent<game::DialogGUIController>();
  scene().awaken(copy);
  frames(1);
  EXPECT_EQ(countNamed("DialogGUI"), 1);
  // The survivor must be the first holder: removing the copy may neither clear the shared instance
  // nor take it over.
  EXPECT_EQ(game::DialogGUIController::instance.get(), holder->getComponent<game::DialogGUIController>());
}

class PushMessages : public Dialogs {
 protected:
  std::string dir;
  void SetUp() override {
    Dialogs::SetUp();
    withPush = true;
    std::string pattern = (std::filesystem::temp_directory_path() / "hoplands-push-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real directory name only after this
    // call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    game::Analytics::Open(dir);
  }
  void TearDown() override {
    // The log is closed before its directory is deleted.
    game::Analytics::Close();
    std::filesystem::remove_all(dir);
    Dialogs::TearDown();
  }
  std::string analyticsFile() {
    // Events still held back have to reach the file before it is read whole.
    game::Analytics::Flush();
    std::ifstream in(std::filesystem::path(dir) / game::Analytics::kFileName);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static int count(const std::string& text, const std::string& part) {
    int n = 0;
    // The search moves on by one character after each hit, so overlapping matches count too: "aa"
    // is found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

TEST_F(PushMessages, RegistrationAndMessagesAreReportedButTheTokenNeverIs) {
  LogCapture log;
  std::string token;
  // Subscribing before the menu opens catches the token as it is handed out, which gives the
  // checks below the exact text that must not turn up.
  auto peek = game::LocalMessaging::instance().onTokenReceived([&](const std::string& t) { token = t; });
  openMenu();
  frames(1);
  ASSERT_EQ(token.size(), 32u);
  // A message from another thread, its sender's name chosen to break a log line or the file.
  std::thread([] { game::LocalMessaging::instance().post("ops\n\"team\"", "Daily reward ready"); }).join();
  // The join above means that the message is already posted, so a single frame is enough to
  // deliver it.
  frames(1);

  const std::string events = analyticsFile();
  EXPECT_EQ(count(events, "\"Init message cloud\""), 2) << events;  // main and engine-side
  EXPECT_EQ(count(events, "\"Received Registration Token\""), 2) << events;
  // The file holds the name escaped, with the line break as a backslash and n; the log line
  // checked below has a space there and plain quotes.
  EXPECT_EQ(count(events, "\"Received a new message from: ops\\n\\\"team\\\"\""), 2) << events;
  EXPECT_EQ(events.find(token), std::string::npos);
  EXPECT_EQ(log.count("Received a new message from: ops \"team\""), 1);
  for (const auto& line : log.lines()) EXPECT_EQ(line.find(token), std::string::npos) << line;

  // The listener ends with the menu's object: nothing more is reported for it.
  const size_t before = game::Analytics::eventCount();
  // The frame after the destroy lets the removal finish before the late message is posted.
  scene().destroy(findAny("Push"));
  frames(1);
  game::LocalMessaging::instance().post("late", "");
  frames(1);
  EXPECT_EQ(game::Analytics::eventCount(), before);
}

}  // namespace
