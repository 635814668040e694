/*
 * Runs the real main menu scene to check that its dialogs and its daily reward hold up across
 * loads and that a claim reaches the balances on the menu. The fixture registers the scene and
 * resets the dialogs' run state. Each test sets the clock's address before it opens the menu,
 * because the time is asked for as the menu comes up.
 */
#include <string>

#include "engine/audio/AudioDevice.h"
#include "game/level/GameManager.h"
#include "game/scenes/MenuScene.h"
#include "game/services/DialogGUIController.h"
#include "game/store/DailyReward.h"
#include "tests/game/store/MenuHostFixture.h"
#include "tests/game/store/TimeServer.h"

namespace {

// The real main menu with its daily reward, the run's dialogs and the push listener.
class MenuServices : public MenuHostFixture {
 protected:
  void SetUp() override {
    MenuHostFixture::SetUp();
    eng::AudioDevice::instance().useSilent();
    game::DialogGUIController::ResetRun();
    game::GameManager::Instance().firstStart = true;
    game::MenuScene::registerWith(engine, {.requestFrameRate = false});
    menuScene = game::MenuScene::Name;
  }
  void TearDown() override {
    game::DialogGUIController::ResetRun();
    MenuHostFixture::TearDown();
  }
};

TEST_F(MenuServices, TheMenuKeepsOneDialogHolderAndADismissedDialogAcrossItsLoads) {
  TimeServer server("refuse");
  clock._url = server.url();
  openMenu();
  ASSERT_TRUE(shown("DialogGUI"));
  ASSERT_TRUE(shown("CookiesGUI"));
  tap("CookiesOkButton");
  EXPECT_FALSE(shown("CookiesGUI"));
  for (int load = 2; load <= 3; ++load) {
    openMenu();  // back from a level
    EXPECT_EQ(countNamed("DialogGUI"), 1) << load;
    EXPECT_TRUE(shown("DialogGUI")) << load;
    EXPECT_FALSE(shown("CookiesGUI")) << load;
  }
}

TEST_F(MenuServices, AClaimInTheMenuPaysAndTheMenusBalancesFollow) {
  TimeServer server("ok", "2026-12-24/08:00:00");
  clock._url = server.url();
  openMenu();
  tap("CookiesOkButton");
  ASSERT_TRUE(shown("daily")) << "a waiting reward opens its panel over the menu";
  tap("timerButton");
  // Checked before the server's answer is awaited: a first claim pays and updates the labels at
  // once, and the time is stamped afterwards.
  EXPECT_EQ(text("txtCoin"), "10");
  EXPECT_EQ(text("txtGem"), "10");
  untilAnswered();
  frames(1);
  EXPECT_EQ(prefs.getString("_timer"), "08:00:00");
  // Runs past the 1.5 s after which the panel closes on a claim.
  runFor(1.6);
  EXPECT_FALSE(shown("daily"));

  // The gift door opens the panel again, now waiting for tomorrow.
  tap("DailyRewardDoor");
  EXPECT_TRUE(shown("daily"));
  EXPECT_FALSE(interactable("timerButton"));
  EXPECT_TRUE(shown("ProgressBack"));
}

}  // namespace
