/*
 * Runs levels with their interface switched on and checks what the HUD, the loading cover, the
 * pause and death panels and the save warning show. A test sets options and saved balances first,
 * since start() builds the level from them, and play() then steps until the "Get Ready" overlay
 * has ended. From there keys, pointer events, lifecycle events or direct controller calls drive
 * the game. Results are read from entities found by name, from the shared hub and from the global
 * time scale. Delays are checked by running to just before and just after the moment something is
 * due.
 */
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/audio/RecordingAudio.h"
#include "engine/platform/Application.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/audio/GameMusicManager.h"
#include "game/audio/SoundsManager.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/LoadingCanvas.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

class LevelInterface : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    options.interface = true;
  }
  game::GameMenusController& menus() { return *hub.gameMenusController; }
  std::string text(const char* name) {
    eng::Entity* e = findAny(name);
    auto* t = e ? e->getComponent<eng::UiText>() : nullptr;
    return t ? t->text : "<none>";
  }
  // Finds an entity by name whether it is shown or not.
  eng::Entity* findAny(const char* name) {
    eng::Entity* found = nullptr;
    // The callback cannot stop the walk, so the !found test is what keeps the first match when
    // several entities share a name.
    scene().forEachEntity([&](eng::Entity& e) {
      if (!found && e.name == name) found = &e;
    });
    return found;
  }
  // An entity that does not exist also counts as not shown, and one under an inactive parent is
  // hidden even if it is active itself.
  bool shown(const char* name) {
    eng::Entity* e = findAny(name);
    return e && e->activeInHierarchy();
  }
  void play() {
    ASSERT_GE(until([&] { return hub.gameStarted; }, 400), 0);
  }
};

TEST_F(LevelInterface, TheLevelOpensWithTheLoadingScreenThenGetReadyOnAStandingGame) {
  eng::SettingsStore::instance().setInt("COINS", 12);
  eng::SettingsStore::instance().setInt("GEMS", 7);
  options.level = 5;
  start();
  EXPECT_EQ(text("GetReadyText"), "Get Ready!\nLevel 5");
  EXPECT_EQ(text("CoinsText"), "Coin: 12");
  EXPECT_EQ(text("GemsText"), "Gem: 7");
  EXPECT_EQ(text("TimeText"), "Time: 400");
  EXPECT_EQ(text("ScoreText"), "Score: 0");
  EXPECT_EQ(text("GemsLossText"), "300");
  EXPECT_EQ(text("PauseText"), "PAUSED");
  EXPECT_EQ(text("HurryUpText"), "Hurry Up!!!");
  EXPECT_EQ(text("LoadingText"), "Loading...");
  EXPECT_TRUE(shown("LoadingGUI"));
  EXPECT_FALSE(shown("MainGUI"));
  // The HUD is hidden at this point, so the lookup has to go through findAny, which ignores
  // visibility.
  EXPECT_EQ(hub.GameGUICanvas.get(), findAny("MainGUI"));
  // After 0.4 s the overlay begins: the game stands still while it plays on real time.
  runFor(0.45);
  EXPECT_FALSE(shown("LoadingGUI"));
  EXPECT_EQ(eng::Time::timeScale(), 0.0);
  EXPECT_FALSE(hub.gameStarted);
  play();
  EXPECT_EQ(eng::Time::timeScale(), 1.0);
  EXPECT_TRUE(shown("MainGUI"));
  EXPECT_FALSE(shown("GetReadyGUI"));
  // The timer runs from the end of the overlay: one tick every 0.5 s.
  runFor(1.01);
  // Two ticks fit in 1.01 s, so 400 becomes 398; the extra 0.01 s carries the run past the second
  // tick.
  EXPECT_EQ(player().time, 398);
  EXPECT_EQ(text("TimeText"), "Time: 398");
}

TEST_F(LevelInterface, ScoreCoinsAndGemsGoThroughTheHud) {
  eng::SettingsStore::instance().setInt("COINS", 12);
  start();
  hub.score = 100;
  menus().UpdateScoreText(50, false);
  menus().UpdateScoreText(50, false);
  // The score was set to 100 behind the HUD's back, and two calls of 50 add to it: 100 + 50 + 50 =
  // 200.
  EXPECT_EQ(hub.score, 200);
  EXPECT_EQ(text("ScoreText"), "Score: 200");
  // With true the amount replaces the score instead of being added: adding 0 would have left 200.
  menus().UpdateScoreText(0, true);
  EXPECT_EQ(hub.score, 0);
  EXPECT_EQ(text("ScoreText"), "Score: 0");
  menus().UpdateCoinsText(1, false);
  EXPECT_EQ(eng::SettingsStore::instance().getInt("COINS"), 13);
  // An update writes the caption and the number on two lines, unlike the one-line "Coin: 12" form
  // that a level opens with.
  EXPECT_EQ(text("CoinsText"), "Coins:\n 13");
  menus().UpdateGemsText(5, true);
  EXPECT_EQ(eng::SettingsStore::instance().getInt("GEMS"), 5);
  EXPECT_EQ(text("GemsText"), "Gems:\n 5");
}

TEST_F(LevelInterface, HurryUpComesOnceAtFiftyAndHidesFiveSecondsLater) {
  start();
  play();
  // Moves the timer close to the threshold instead of playing through some 350 ticks.
  player().time = 51;
  until([&] { return player().time == 50; }, 60);
  // Reading 50 is not enough: the panel is up only after the next tick, which takes the timer to
  // 49.
  EXPECT_FALSE(shown("HurryUpGUI"));
  until([&] { return player().time == 49; }, 60);
  EXPECT_TRUE(shown("HurryUpGUI"));
  EXPECT_EQ(text("TimeText"), "Time: 49");
  // 4.9 s and then 0.2 s more put the two checks on either side of the five-second mark.
  runFor(4.9);
  EXPECT_TRUE(shown("HurryUpGUI"));
  runFor(0.2);
  EXPECT_FALSE(shown("HurryUpGUI"));
}

TEST_F(LevelInterface, PauseStopsTheGameAndItsKeysUntilResumed) {
  start();
  play();
  settle();
  tap(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(shown("PauseGUI"));
  EXPECT_FALSE(shown("MainGUI"));
  EXPECT_TRUE(menus().GUIActive);
  EXPECT_EQ(eng::Time::timeScale(), 0.0);
  // Kept to prove that the level timer does not move during the 60 paused frames.
  const int time = player().time;
  press(SDL_SCANCODE_RIGHT);
  frames(60);
  EXPECT_FALSE(player().walkActivated);  // keys are not read while paused
  EXPECT_EQ(player().time, time);
  // The key is let go before resuming, so that it cannot set the player walking once input is read
  // again.
  release(SDL_SCANCODE_RIGHT);
  tap(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(shown("PauseGUI"));
  EXPECT_TRUE(shown("MainGUI"));
  EXPECT_FALSE(menus().GUIActive);
  EXPECT_EQ(eng::Time::timeScale(), 1.0);
  // Pausing once the level is finished does nothing.
  player().levelFinished = true;
  menus().PauseGame();
  EXPECT_FALSE(shown("PauseGUI"));
}

TEST_F(LevelInterface, GoingToTheBackgroundPausesOnlyAStartedGame) {
  start();
  eng::Application::instance().notify(eng::LifecycleEvent::WillEnterBackground);
  EXPECT_FALSE(shown("PauseGUI"));  // still in the "Get Ready" overlay
  play();
  eng::Application::instance().notify(eng::LifecycleEvent::WillEnterBackground);
  EXPECT_TRUE(shown("PauseGUI"));
  EXPECT_EQ(eng::Time::timeScale(), 0.0);
  // The time scale is global, so the pause is undone before the test ends.
  menus().ResumeGame();
}

TEST_F(LevelInterface, TheTimeOutPanelComesAfterTheTimerReachesZeroAndTheDeathJump) {
  start();
  play();
  settle();
  player().time = 1;
  until([&] { return player().isDead; }, 120);
  ASSERT_TRUE(player().isDead);
  EXPECT_FALSE(shown("MainGUI"));  // the death hides the HUD at once
  // The panel is due about 2.8 s after the death: 2.7 s is still too early, and 0.2 s more is
  // enough.
  runFor(2.7);
  EXPECT_FALSE(shown("TimeoutGUI"));
  runFor(0.2);
  EXPECT_TRUE(shown("TimeoutGUI"));
  EXPECT_EQ(text("TimeoutText"), "TIMEOUT");
  EXPECT_EQ(eng::Time::timeScale(), 1.0);  // the continue offer's countdown runs on the game's time
  EXPECT_TRUE(menus().GUIActive);
}

TEST_F(LevelInterface, TheGameOverPanelComesOnePointFiveSecondsAfterAFall) {
  // The ground ends early, so holding the right key takes the player over the edge.
  options.groundTo = 8;
  start();
  play();
  settle();
  press(SDL_SCANCODE_RIGHT);
  until([&] { return player().isDead; }, 300);
  ASSERT_TRUE(player().isDead);
  runFor(1.4);
  EXPECT_FALSE(shown("TimeoutGUI"));
  runFor(0.15);
  EXPECT_TRUE(shown("TimeoutGUI"));
  // A fall and a time out share one panel and differ in its text.
  EXPECT_EQ(text("TimeoutText"), "YOU DIED !");
}

// The pause panel over a dying player would hold the death routine and offer buttons that lead
// nowhere: Escape and a trip to the background do nothing until the death panel is up.
TEST_F(LevelInterface, NoPauseDuringTheDeathTheDeathPanelComesAsUsual) {
  struct Case {
    const char* name;
    bool fall;
    double panelAfter;
  };
  for (const Case c : {Case{"fall", true, 1.5}, Case{"time out", false, 2.8}}) {
    // Both cases run in one test, so the state left by the first level is cleared before the
    // second is built.
    resetHub();
    // The time-out case gets long ground, so that the timer and not a fall is what kills the
    // player.
    options.groundTo = c.fall ? 8 : 80;
    start();
    play();
    settle();
    if (c.fall)
      press(SDL_SCANCODE_RIGHT);
    else
      player().time = 1;
    ASSERT_GE(until([&] { return player().isDead; }, 300), 0) << c.name;
    release(SDL_SCANCODE_RIGHT);
    frames(5);
    tap(SDL_SCANCODE_ESCAPE);
    eng::Application::instance().notify(eng::LifecycleEvent::WillEnterBackground);
    EXPECT_FALSE(shown("PauseGUI")) << c.name;
    EXPECT_EQ(eng::Time::timeScale(), 1.0) << c.name;
    EXPECT_FALSE(menus().GUIActive) << c.name;
    // The frames already run since the death come on top of this delay, which puts the check just
    // past the moment the panel is due.
    runFor(c.panelAfter);
    EXPECT_TRUE(shown("TimeoutGUI")) << c.name;
    EXPECT_FALSE(shown("PauseGUI")) << c.name;
    tap(SDL_SCANCODE_ESCAPE);  // the death panel stays; only its own buttons leave it
    EXPECT_TRUE(shown("TimeoutGUI")) << c.name;
    EXPECT_FALSE(shown("PauseGUI")) << c.name;
  }
}

TEST_F(LevelInterface, RestartReloadsTheLevelAndTheMenuButtonLeavesItForGood) {
  bool menuLoaded = false;
  // A bare scene that only sets a flag is enough to prove that the switch to the menu took place.
  engine.registerScene("MenuScene", [&](eng::Scene&) { menuLoaded = true; });
  start();
  play();
  hub.replaybuygem = true;
  hub.checkpointReached = true;
  hub.checkpointPosition = {6, 1};
  hub.checkpointMinMapBounds = 0;
  hub.checkpointMaxMapBounds = 200;
  // This Ref does not keep the entity alive: it turns false once the old level is destroyed, which
  // is how the rebuild is detected.
  const eng::Ref<eng::Entity> before = hub.player;
  menus().RestartLevel();
  // The flag is cleared during the call itself, before the scene is switched.
  EXPECT_FALSE(hub.replaybuygem);
  frames(2);             // the switch, then the new level's first frame
  EXPECT_FALSE(before);  // the old level is gone, a new one is built
  ASSERT_TRUE(hub.playerController);
  // The held checkpoint was restored by the player's set-up and is consumed.
  EXPECT_FLOAT_EQ(pos().x, 6.0f);
  EXPECT_FALSE(hub.checkpointReached);

  play();
  hub.score = 450;
  hub.checkpointReached = true;
  // Unlike a restart, leaving for the menu drops the checkpoint along with the score and the map
  // bounds. The hub is reset inside the call, while the menu scene loads on the next frame.
  menus().GoToMenu();
  EXPECT_EQ(eng::SettingsStore::instance().getInt("Trial_Map"), 0);
  EXPECT_FALSE(hub.gameStarted);
  EXPECT_EQ(hub.score, 0);
  EXPECT_EQ(hub.mapBoundsMin, 0.0f);
  EXPECT_FALSE(hub.checkpointReached);
  frames(1);
  EXPECT_TRUE(menuLoaded);
}

TEST_F(LevelInterface, TheOverlayEndsWithTheCastleTheMainOrTheCheckpointTrack) {
  options.music = true;
  struct Case {
    int level;
    bool checkpoint;
    std::string track;
  };
  for (const Case& c :
       {Case{30, false, "CastleMusic"}, Case{31, false, "MainMusic"}, Case{31, true, "WaterMusic"}}) {
    SCOPED_TRACE(c.level);
    // The checkpoint has to be on the hub before start(), because the player's set-up consumes it.
    // In the third case its track wins over the one level 31 plays otherwise.
    hub.checkpointReached = c.checkpoint;
    hub.audioClipCheckpoint = c.checkpoint ? "WaterMusic" : "";
    hub.checkpointMaxMapBounds = 200;
    options.level = c.level;
    start();
    play();
    EXPECT_EQ(hub.MusicManager->audioSource->clip().name(), c.track);
  }
}

TEST_F(LevelInterface, PanelButtonsPlayTheClickSound) {
  options.music = true;
  // The sounds manager is put into the scene through this hook, which has to be set before
  // start().
  extraContent = [](eng::Scene& s) { s.instantiate("SoundsManager", {0, 0}); };
  start();
  auto* rec = dynamic_cast<eng::RecordingAudio*>(&eng::AudioDevice::instance().backend());
  ASSERT_NE(rec, nullptr);
  eng::UiSystem* ui = eng::UiSystem::of(scene());
  // A fixed viewport gives the canvas a known place on the screen, so the positions computed in
  // click() hit the buttons.
  ui->setViewport(0, 0, 1280, 720);
  play();
  // Starts are counted on this one source, so the music playing at the same time does not disturb
  // the result.
  const int clickSource =
      scene().find("SoundsManager")->getComponent<game::SoundsManager>()->ButtonClick->id();
  // Sends a real press through the pointer path: the button's local origin is turned into canvas
  // and then screen coordinates, and down and up arrive in separate frames.
  auto click = [&](const char* button) {
    const eng::UiLayout l = findAny(button)->getComponent<eng::UiRect>()->layout();
    const eng::Vec2 at = ui->canvas().canvasToScreen(l.toCanvas({0, 0}));
    pointer(eng::PointerEvent::Phase::Down, at);
    frames(1);
    pointer(eng::PointerEvent::Phase::Up, at);
    frames(1);
  };
  click("PauseButton");
  EXPECT_TRUE(shown("PauseGUI"));
  EXPECT_EQ(rec->sourceStarts(clickSource), (std::vector<std::string>{"ButtonClick"}));
  click("ResumeButton");
  EXPECT_FALSE(shown("PauseGUI"));
  // The count covers the whole test: one start from the pause button and one from the resume
  // button.
  EXPECT_EQ(rec->sourceStarts(clickSource).size(), 2u);
}

// The expected pictures agree with (level - 1) / 20 as an index: 20 gives 0, 21 gives 1, 45 gives
// 2 and 80 gives 3. Levels 81 and 0 fall outside the four entries.
TEST(LoadingCanvasPicture, ThePictureOfTheWorldOfTheLevel) {
  game::LoadingCanvas canvas;
  canvas.backgrounds = {"w1", "w2", "w3", "w4"};
  EXPECT_EQ(canvas.pictureFor(1), "w1");
  EXPECT_EQ(canvas.pictureFor(20), "w1");
  EXPECT_EQ(canvas.pictureFor(21), "w2");
  EXPECT_EQ(canvas.pictureFor(45), "w3");
  EXPECT_EQ(canvas.pictureFor(80), "w4");
  EXPECT_EQ(canvas.pictureFor(81), "");
  EXPECT_EQ(canvas.pictureFor(0), "");
}

}  // namespace

namespace {

// The small line at the bottom tells the player whenever progress is not reaching the disk, and is
// blank while it is; it comes and goes with the store's state, frame by frame.
TEST_F(LevelInterface, TheSaveWarningShowsWhileProgressIsNotBeingSaved) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::string folder = ::testing::TempDir() + "/save_warning_" + std::to_string(getpid());
  std::filesystem::remove_all(folder);
  eng::SettingsStore& store = eng::SettingsStore::open(folder);
  start();
  runFor(0.1);
  EXPECT_EQ(text("SaveWarning"), "");
  EXPECT_TRUE(shown("SaveWarning"));

  // Another program takes the write lock: the next coin waits in memory and the player is told.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(store.databasePath().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write, so the
  // store's next save is blocked.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  menus().UpdateCoinsText(1, false);
  runFor(0.1);
  EXPECT_NE(text("SaveWarning").find("waiting to be saved"), std::string::npos) << text("SaveWarning");
  // The HUD counts the coin even though it has not reached the disk.
  EXPECT_EQ(text("CoinsText"), "Coins:\n 1");

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // This waits on the real clock until a retry is due; pump() then gets to write the coin, as the
  // lock is free again.
  std::this_thread::sleep_for(eng::SettingsStore::kRetryInterval);
  store.pump();
  runFor(0.1);
  EXPECT_EQ(text("SaveWarning"), "");
  eng::SettingsStore::open("");
  std::filesystem::remove_all(folder);
}

TEST_F(LevelInterface, ACoinAtTheTopOfTheBalanceLeavesItThere) {
  // INT32_MAX is 2147483647, so a plain addition of 1 would overflow the signed balance.
  eng::SettingsStore::instance().setInt("COINS", INT32_MAX);
  start();
  menus().UpdateCoinsText(1, false);
  EXPECT_EQ(eng::SettingsStore::instance().getInt("COINS"), INT32_MAX);
  EXPECT_EQ(text("CoinsText"), "Coins:\n 2147483647");
  hub.score = INT32_MAX - 10;
  menus().UpdateScoreText(50, false);
  // From 2147483637 there is room for only 10 of the 50 points; the score stops at the limit
  // instead of wrapping to a negative number.
  EXPECT_EQ(hub.score, INT32_MAX);
}

}  // namespace
