/*
 * Opens the finish panel over a started level and checks its buttons, stars and layout, and what
 * follows from it: the next level, the menu, buying a world, the rate dialog and free gems.
 * finishLevel starts the level, opens the panel and closes the gift that comes before its content;
 * the tests then mostly call the menus controller directly and look entities up by name. The hub
 * and the settings carry state between these steps, so values the panel reads on opening are set
 * before finishLevel. Loading a level or scene takes effect only after further frames.
 */
#include <array>
#include <memory>
#include <string>

#include "engine/core/Dispatcher.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/scenes/MenuScene.h"
#include "game/services/AdNetwork.h"
#include "game/services/Media.h"
#include "game/ui/GameMenusController.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using game::AdEvent;
using game::AdFormat;

// Adverts the test loads and finishes by hand.
class HandNetwork : public game::AdNetwork {
 public:
  // Both arrays are indexed by the format's numeric value, which must therefore stay below 3.
  std::array<bool, 3> loaded{};
  std::array<EventHandler, 3> handlers;
  void initialize(const std::string&) override {}
  void setHandler(AdFormat f, EventHandler h) override { handlers[size_t(f)] = std::move(h); }
  void load(AdFormat, const std::string&, const game::AdRequest&) override {}
  bool isLoaded(AdFormat f) const override { return loaded[size_t(f)]; }
  // Showing uses up the loaded advert and reports nothing: the test sets loaded again before each
  // show and raises the events itself.
  void show(AdFormat f) override { loaded[size_t(f)] = false; }
  void destroy(AdFormat) override {}
  bool showingFullScreen() const override { return false; }
  void raise(AdFormat f, AdEvent e) {
    // An event for a format without a handler is dropped, as there is nothing to call.
    if (handlers[size_t(f)]) handlers[size_t(f)](e, "");
  }
};

class LevelFinishPanel : public PlayerFixture {
 protected:
  // Bound once and used across SettingsStore::open(), so it relies on instance() staying the same
  // object.
  eng::SettingsStore& prefs = eng::SettingsStore::instance();

  void SetUp() override {
    PlayerFixture::SetUp();
    // Set after the base class's SetUp, which could otherwise replace it, and before a test calls
    // start().
    options.interface = true;
  }
  void TearDown() override {
    // The advert service is reached through static calls, so a network left in place would carry
    // over to the next test.
    game::Media::Shutdown();
    PlayerFixture::TearDown();
  }
  // Asked of the hub on each call, because a reload brings a new panel; don't keep the reference
  // across one.
  game::GameMenusController& menus() { return *hub.gameMenusController; }
  // An entity by name, shown or not; the panel's own first (the pause panel has buttons of the same
  // names).
  eng::Entity* findAny(const std::string& name) {
    eng::Entity* found = nullptr;
    // The walk has no early exit, so !found keeps the first match. Entities already marked for
    // destruction are passed over, as those of a level being replaced may still be there.
    scene().forEachEntity([&](eng::Entity& e) {
      if (!found && e.name == name && !e.destroyRequested() && insidePanel(e)) found = &e;
    });
    // Reached with nothing found only for names outside the panel, such as "ToastText", or for the
    // panel itself.
    scene().forEachEntity([&](eng::Entity& e) {
      if (!found && e.name == name && !e.destroyRequested()) found = &e;
    });
    return found;
  }
  static bool insidePanel(const eng::Entity& e) {
    // Starts at the parent, so LevelFinishGUI does not count as inside itself.
    for (const eng::Entity* p = e.parent(); p; p = p->parent())
      if (p->name == "LevelFinishGUI") return true;
    return false;
  }
  bool shown(const std::string& name) {
    eng::Entity* e = findAny(name);
    // A missing entity counts as not shown, so a false result does not prove that the entity
    // exists.
    return e && e->activeInHierarchy();
  }
  std::string text(const std::string& name) {
    eng::Entity* e = findAny(name);
    auto* t = e ? e->getComponent<eng::UiText>() : nullptr;
    // The marker keeps a missing text apart from an empty one.
    return t ? t->text : "<none>";
  }
  bool pressable(const std::string& name) {
    eng::Entity* e = findAny(name);
    auto* b = e ? e->getComponent<eng::UiButton>() : nullptr;
    // Tells only whether the button is unlocked; a hidden button can still be pressable.
    return b && b->interactable();
  }
  float anchorX(const std::string& name) { return findAny(name)->getComponent<eng::UiRect>()->position().x; }
  // A started level whose finish panel is open.
  void finishLevel(int level, bool gameComplete = false) {
    options.level = level;
    start();
    play();
    menus().LevelFinishShow(gameComplete);
    closeGift();
  }
  // The free-coins gift comes first; its close button leads to the panel's content.
  void closeGift() {
    ASSERT_TRUE(shown("GiftCoin"));
    EXPECT_FALSE(shown("LevelFinishContent"));
    findAny("GiftClose")->getComponent<eng::UiButton>()->onClick();
    EXPECT_FALSE(shown("GiftCoin"));
  }
};

TEST_F(LevelFinishPanel, OpensPausedWithItsButtonsLockedUntilTheResultIsCounted) {
  finishLevel(12);
  EXPECT_TRUE(shown("LevelFinishGUI"));
  EXPECT_TRUE(shown("LevelFinishContent"));
  EXPECT_EQ(eng::Time::timeScale(), 1.0);  // set going again by the gift
  EXPECT_TRUE(menus().GUIActive);
  EXPECT_FALSE(shown("MainGUI"));
  EXPECT_EQ(text("LevelCompleteText"), "LEVEL COMPLETE");
  EXPECT_TRUE(shown("NextLevelButton"));
  EXPECT_FALSE(shown("btnBuyMap"));
  // No frame has run since the panel opened, so the buttons are seen in their first state; the
  // call below unlocks them by hand.
  for (const char* b : {"RestartButton", "MenuButton", "NextLevelButton", "FreeGem"})
    EXPECT_FALSE(pressable(b)) << b;
  menus().EnableLevelFinishButtons();
  for (const char* b : {"RestartButton", "MenuButton", "NextLevelButton", "FreeGem"})
    EXPECT_TRUE(pressable(b)) << b;
  // Star 0 is always lit; the others light one by one.
  menus().UpdateLevelFinishStars(2);
  // The index lights that star alone: 2 lights Star2 and leaves Star1 dark.
  EXPECT_EQ(findAny("Star2")->getComponent<eng::UiImage>()->sprite(), menus().StarEnabledSprite);
  EXPECT_NE(findAny("Star1")->getComponent<eng::UiImage>()->sprite(), menus().StarEnabledSprite);
  menus().UpdateLevelFinishStars(7);  // no such star: nothing happens
}

TEST_F(LevelFinishPanel, ATrialAndTheLastBossCloseUpRestartAndMenu) {
  // Set before the panel opens, since it decides which buttons show; level 23 would otherwise have
  // a next one.
  prefs.setInt("Trial_Map", 1);
  finishLevel(23);
  EXPECT_FALSE(shown("NextLevelButton"));
  EXPECT_FALSE(shown("btnBuyMap"));
  // Hidden, yet not locked: the two states are separate.
  EXPECT_TRUE(findAny("btnBuyMap")->getComponent<eng::UiButton>()->interactable());
  EXPECT_EQ(anchorX("RestartButton"), -60);
  EXPECT_EQ(anchorX("MenuButton"), 60);
  EXPECT_EQ(text("LevelCompleteText"), "LEVEL COMPLETE");

  // Cleared so that the finished game is the only reason left for hiding the next button.
  prefs.setInt("Trial_Map", 0);
  menus().RestartLevel();
  frames(2);
  play();
  // Taken before the panel opens, to show that closing up moves the buttons sideways only.
  const float restartY = findAny("RestartButton")->getComponent<eng::UiRect>()->position().y;
  EXPECT_NE(anchorX("RestartButton"), -60);  // a fresh panel
  menus().LevelFinishShow(true);
  closeGift();
  EXPECT_EQ(text("LevelCompleteText"), "GAME FINISHED");
  EXPECT_FALSE(shown("NextLevelButton")) << "it would stand between restart and menu, over both";
  EXPECT_EQ(anchorX("RestartButton"), -60);
  EXPECT_EQ(anchorX("MenuButton"), 60);
  EXPECT_EQ(findAny("RestartButton")->getComponent<eng::UiRect>()->position().y, restartY);
}

TEST_F(LevelFinishPanel, NextLevelStartsTheFollowingLevelFreshAndTheLastLevelAgain) {
  struct Case {
    int level, next;
  };
  // An ordinary step, a step from one world into the next, and the last level, which has no
  // successor and repeats itself.
  for (const Case c : {Case{12, 13}, Case{20, 21}, Case{80, 80}}) {
    finishLevel(c.level);
    // Values a fresh level does not have, so that each reset below can be seen.
    hub.score = 4200;
    hub.mapBoundsMin = 30;
    hub.checkpointReached = true;
    menus().LoadNextLevel();
    // No frame has run yet: the number and the resets come from the call itself, while the new
    // player needs the frames below.
    EXPECT_EQ(hub.CurrentLevel, c.next);
    EXPECT_FALSE(hub.gameStarted);
    EXPECT_EQ(hub.score, 0);
    EXPECT_EQ(hub.mapBoundsMin, 0.0f);
    EXPECT_FALSE(hub.checkpointReached);
    EXPECT_TRUE(shown("LoadingGUI"));
    frames(2);
    ASSERT_TRUE(hub.playerController);
    EXPECT_FLOAT_EQ(pos().x, options.spawn.x) << "level " << c.level;  // from the level's beginning
  }
}

TEST_F(LevelFinishPanel, TheMenuButtonLeavesTheLevelForTheMenuScene) {
  // The menu scene has to be registered before GoToMenu() can load it.
  game::MenuScene::registerWith(engine, {});
  finishLevel(12);
  hub.score = 900;
  menus().GoToMenu();
  frames(2);
  ASSERT_TRUE(engine.scene());
  EXPECT_EQ(engine.scene()->name(), "MenuScene");
  EXPECT_EQ(hub.CurrentLevel, 12);  // the menu shows the world of the level just played
  EXPECT_FALSE(hub.playerController);
  EXPECT_EQ(hub.score, 0);
}

TEST_F(LevelFinishPanel, BuyingTheWorldFromItsFirstLevel) {
  struct Case {
    int level, gems;
    const char* key;
    int gemsAfter;
    const char* toast;
  };
  // The worlds cost 1000, 2000 and 3000 gems: 3500 at level 61 leaves 500, and 999 at level 21 is
  // one short. Level 12 is no world's first, so nothing is charged or said.
  const Case cases[] = {
      {21, 999, "buymap2", 999, "Not enought gems!"},   {21, 1000, "buymap2", 0, "Purchase complete!"},
      {41, 1999, "buymap3", 1999, "Not enought gems!"}, {41, 2000, "buymap3", 0, "Purchase complete!"},
      {61, 3500, "buymap4", 500, "Purchase complete!"}, {12, 5000, "buymap2", 5000, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " with " + std::to_string(c.gems));
    eng::SettingsStore::open("");
    prefs.setInt("GEMS", c.gems);
    finishLevel(c.level);
    menus().BuyMap();
    EXPECT_EQ(prefs.getInt("GEMS"), c.gemsAfter);
    // Changed gems mark a purchase: 1000 to 0 at level 21 must set buymap2 to 1 and levelunlock to
    // 21, while a refusal leaves both at 0.
    const bool bought = c.gemsAfter != c.gems;
    EXPECT_EQ(prefs.getInt(c.key), bought ? 1 : 0);
    EXPECT_EQ(prefs.getInt("levelunlock"), bought ? c.level : 0);
    EXPECT_EQ(text("ToastText"), c.toast ? c.toast : "<none>");
    EXPECT_TRUE(shown("LevelFinishGUI"));  // the level stays on screen
    // The panel holds the game still, yet the toast goes after 1.5 s.
    runFor(1.4);
    EXPECT_EQ(shown("Toast"), c.toast != nullptr);
    // Brings the total to 1.6 s, just past the toast's end; the check before it stood at 1.4 s.
    runFor(0.2);
    EXPECT_FALSE(shown("Toast"));
  }
}

TEST_F(LevelFinishPanel, TheRateDialogOpensOnEveryFifthFinishUntilThePlayerHasRated) {
  finishLevel(3);
  menus().EnableRateDialog = true;
  std::string opened;
  for (int finish = 1; finish <= 11; ++finish) {
    // Closed by hand, so that each mark tells whether this very finish opened the dialog.
    findAny("RateGUI")->setActive(false);
    menus().EnableLevelFinishButtons();
    opened += shown("RateGUI") ? "R" : ".";
  }
  // The count starts again after each opening: finishes 5 and 10 open it, and finish 11 leaves the
  // counter at 1.
  EXPECT_EQ(opened, "....R....R.");
  EXPECT_EQ(prefs.getInt("RATE_DIALOG_SHOW_COUNT"), 1);

  // At 4 the next finish would open the dialog; once the player has rated, it neither opens nor
  // counts.
  prefs.setInt("RATE_DIALOG_SHOW_COUNT", 4);
  prefs.setInt("RATE_WAS_DONE", 1);
  menus().EnableLevelFinishButtons();
  EXPECT_FALSE(shown("RateGUI"));
  EXPECT_EQ(prefs.getInt("RATE_DIALOG_SHOW_COUNT"), 4);

  // A counter that holds nonsense counts again from the start rather than never reaching five.
  prefs.setInt("RATE_WAS_DONE", 0);
  prefs.setInt("RATE_DIALOG_SHOW_COUNT", 77);
  menus().EnableLevelFinishButtons();
  EXPECT_EQ(prefs.getInt("RATE_DIALOG_SHOW_COUNT"), 1);

  // Switched off (the shipped setting), the counter stands still.
  menus().EnableRateDialog = false;
  menus().EnableLevelFinishButtons();
  EXPECT_EQ(prefs.getInt("RATE_DIALOG_SHOW_COUNT"), 1);
}

TEST_F(LevelFinishPanel, FreeGemsPayOnceForACompletedAdvertAndStartTheNextLevel) {
  auto net = std::make_shared<HandNetwork>();
  // Handed over before Initialize(), so that the service starts with this network.
  game::Media::UseNetwork(net);
  game::Media::Initialize();
  prefs.setInt("GEMS", 100);
  finishLevel(12);
  menus().EnableLevelFinishButtons();

  menus().FreeGem();  // nothing loaded: nothing happens
  frames(1);
  EXPECT_EQ(hub.CurrentLevel, 12);

  net->loaded[size_t(AdFormat::Rewarded)] = true;
  menus().FreeGem();
  net->raise(AdFormat::Rewarded, AdEvent::Closed);  // closed early: nothing
  frames(2);
  EXPECT_EQ(prefs.getInt("GEMS"), 100);
  EXPECT_EQ(hub.CurrentLevel, 12);

  net->loaded[size_t(AdFormat::Rewarded)] = true;
  hub.score = 3000;
  menus().FreeGem();
  // Reported twice on purpose: 100 gems become 150, not 200, and level 12 leads to 13, not 14.
  net->raise(AdFormat::Rewarded, AdEvent::Rewarded);
  net->raise(AdFormat::Rewarded, AdEvent::Rewarded);
  net->raise(AdFormat::Rewarded, AdEvent::Closed);
  frames(1);
  EXPECT_EQ(prefs.getInt("GEMS"), 150);
  EXPECT_EQ(hub.CurrentLevel, 13);
  EXPECT_EQ(hub.score, 0);
  // These frames bring in the new level; the gems are read again to catch a late second payment.
  frames(2);
  EXPECT_EQ(prefs.getInt("GEMS"), 150);
  ASSERT_TRUE(hub.playerController);
  EXPECT_FLOAT_EQ(pos().x, options.spawn.x);
}

}  // namespace
