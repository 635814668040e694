/*
 * Plays through the main menu as a user would, tapping buttons by name and letting time pass, then
 * checks which panels are shown, the toasts, and the saved settings. Settings that shape the menu
 * are written before start(), and a second start() stands for coming back to it. The hub carries
 * the last level played from one start to the next. Adverts are under the test's control: it says
 * whether one is loaded and then whether it was closed early or watched to the end.
 */
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/platform/Application.h"
#include "engine/ui/UiImage.h"
#include "game/services/Analytics.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

namespace fs = std::filesystem;

class MainMenu : public MenuFixture {};

// Where the menu opens depends on the hub's CurrentLevel and on whether that level's world is open
// to the player. openWorld() gives 0 while no world's level view is open.
TEST_F(MainMenu, TheFirstStartShowsTheTitleAndARetunFromALevelShowsItsWorld) {
  prefs.setInt("GEMS", 1234);
  prefs.setInt("COINS", 56);
  start();
  EXPECT_TRUE(shown("MenuGUI"));
  EXPECT_FALSE(shown("LevelSelectGUI"));
  EXPECT_FALSE(hub.firstStart);
  EXPECT_EQ(text("txtGem"), "1234");
  EXPECT_EQ(text("txtCoin"), "56");
  EXPECT_EQ(hub.loadingGUIMenu.get(), find("LoadingGUI"));
  tap("PlayButton");
  EXPECT_TRUE(shown("LevelSelectGUI"));
  EXPECT_EQ(menu().openWorld(), 0);

  // Back from level 14: the world map at once, with world 1's level view open.
  hub.CurrentLevel = 14;
  start();
  EXPECT_TRUE(shown("LevelSelectGUI"));
  EXPECT_EQ(menu().openWorld(), 1);
  EXPECT_TRUE(shown("BG"));
  // Back from level 25 of a world that does not open (a trial): the map with world 2's card in focus.
  hub.CurrentLevel = 25;
  start();
  frames(2);
  EXPECT_EQ(menu().openWorld(), 0);
  // The carousel counts its cards from 0, so world 2 is card 1.
  EXPECT_EQ(carousel().focused(), 1);
  EXPECT_TRUE(shown("BuyWorld2"));
  EXPECT_TRUE(shown("TrialWorld2"));
  // A level number that is no level shows world 1.
  hub.CurrentLevel = 500;
  start();
  EXPECT_EQ(menu().openWorld(), 1);
}

// A world opens either because levelunlock has reached it or because its own buymap flag is set.
// With 21 and worlds 2 and 3 bought, the number alone opens world 2 and the flag keeps world 3
// open. A number beyond the last level, such as 9999, opens nothing by itself.
TEST_F(MainMenu, WorldsOpenAtTheirThresholdsAndEveryBoughtWorldOpens) {
  struct Case {
    int levelunlock;
    std::vector<int> bought;
    bool opens[4];
  } cases[] = {
      {0, {}, {true, false, false, false}},
      {19, {}, {true, false, false, false}},
      {20, {}, {true, true, false, false}},
      {41, {3}, {true, true, true, false}},
      {61, {4}, {true, true, true, true}},
      // World 2 bought after world 3 lowered the key to 21: world 3 stays open.
      {21, {2, 3}, {true, true, true, false}},
      // Values that are no level: the worlds bought open, nothing more.
      {9999, {2}, {true, true, false, false}},
      {-5, {}, {true, false, false, false}},
  };
  for (const Case& c : cases) {
    // Each case needs settings free of the previous one's flags: world 4 is bought in the case
    // with 61 and must be closed again in the next.
    eng::SettingsStore::open("");
    prefs.setInt("levelunlock", c.levelunlock);
    for (int w : c.bought) prefs.setInt("buymap" + std::to_string(w), 1);
    start();
    for (int w = 1; w <= 4; ++w) {
      // Closes the last view first, so a world that refuses to open leaves openWorld() at 0. The
      // table of member functions below is indexed by w - 1, so world 1 calls OpenMap1.
      menu().Closemap();
      (menu().*(std::vector<void (game::StartGame::*)()>{
                   &game::StartGame::OpenMap1, &game::StartGame::OpenMap2, &game::StartGame::OpenMap3,
                   &game::StartGame::OpenMap4}[w - 1]))();
      EXPECT_EQ(menu().openWorld() == w, c.opens[w - 1]) << "levelunlock " << c.levelunlock << " world " << w;
    }
    EXPECT_EQ(prefs.getInt("levelunlock"), c.levelunlock) << "the stored value is kept";
  }
}

// Tries the purchase one gem short of the price and then with exactly the price.
TEST_F(MainMenu, BuyingWorldTwoTakesExactlyItsPriceOrOpensTheCurrencyPanel) {
  prefs.setInt("GEMS", 999);
  prefs.setInt("STARS21", 2);  // a trial play of level 21 left its stars, and unlocked nothing
  start();
  tap("PlayButton");
  carousel().step(1);
  // Gives the carousel time to bring world 2's card into place before its button is tapped.
  runFor(0.4);
  tap("BuyWorld2");
  EXPECT_EQ(toasts(), std::vector<std::string>{"Insufficient Funds!"});
  EXPECT_EQ(prefs.getInt("GEMS"), 999);
  EXPECT_EQ(prefs.getInt("buymap2"), 0);
  // The refused purchase must leave no trace, not even a key holding zero, which getInt could not
  // tell from a missing one.
  EXPECT_FALSE(prefs.hasKey("UNLOCKED_LEVELS21"));
  // The currency panel follows the toast after a pause of about a second: still hidden after 0.9
  // s, shown after 1.1 s.
  runFor(0.9);
  EXPECT_FALSE(shown("CurrencyGUI"));
  runFor(0.2);
  EXPECT_TRUE(shown("CurrencyGUI"));
  EXPECT_FALSE(shown("Map"));
  tap("CloseIAP");
  EXPECT_TRUE(shown("Map"));

  prefs.setInt("GEMS", 1000);
  runFor(1.5);  // the first toast is gone
  tap("BuyWorld2");
  EXPECT_EQ(toasts(), std::vector<std::string>{"Unlocked Map!"});
  // The price is 1000, so the balance ends at exactly 0.
  EXPECT_EQ(prefs.getInt("GEMS"), 0);
  EXPECT_EQ(text("txtGem"), "0");
  EXPECT_EQ(prefs.getInt("buymap2"), 1);
  // Buying the world also moves progress to its first level, 21, in both the overall key and the
  // level's own key. The second is what makes level 21 playable while 22 stays locked.
  EXPECT_EQ(prefs.getInt("levelunlock"), 21);
  EXPECT_EQ(prefs.getInt("UNLOCKED_LEVELS21"), 21);
  // The two buttons are checked one frame after the purchase, which gives the card time to update.
  frames(1);
  EXPECT_FALSE(shown("BuyWorld2"));
  EXPECT_FALSE(shown("TrialWorld2"));
  // The card opens now, on world 2's view with level 21 playable.
  tap("WorldCard2");
  EXPECT_EQ(menu().openWorld(), 2);
  ASSERT_TRUE(levelButton(21));
  EXPECT_FALSE(levelButton(21)->locked);
  EXPECT_EQ(levelButton(21)->shownNumber(), "21");
  EXPECT_EQ(levelButton(21)->shownStars(), 2) << "the trial's stars show as soon as the world is bought";
  EXPECT_TRUE(levelButton(22)->locked);
}

// Taps the trial three times: with no advert loaded, with one closed early, and with one watched
// through. The first two must not start a level.
TEST_F(MainMenu, ATrialStartsWorldTwosFirstLevelOnlyAfterAWatchedAdvert) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const fs::path dir = fs::temp_directory_path() / ("menu_trial_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  game::Analytics::Open(dir.string());
  start();
  tap("PlayButton");
  carousel().step(1);
  runFor(0.4);
  tap("TrialWorld2");  // nothing loaded
  EXPECT_EQ(toasts(), std::vector<std::string>{"No Ads !"});
  adverts->loaded = true;
  tap("TrialWorld2");
  adverts->raise(game::AdEvent::Closed);  // closed early: no trial
  frames(2);
  EXPECT_EQ(levelLoads, 0);
  EXPECT_EQ(prefs.getInt("Trial_Map"), 0);

  adverts->loaded = true;
  tap("TrialWorld2");
  adverts->watchedToTheEnd();
  frames(2);
  EXPECT_EQ(levelLoads, 1);
  EXPECT_EQ(prefs.getInt("Trial_Map"), 1);
  EXPECT_EQ(hub.CurrentLevel, 21);
  EXPECT_EQ(prefs.getInt("buymap2"), 0);  // a trial buys nothing
  // Events have to be flushed before the file is read, or the newest might still be missing from
  // it.
  game::Analytics::Flush();
  std::ifstream in(dir / game::Analytics::kFileName);
  std::vector<nlohmann::json> events;
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json e = nlohmann::json::parse(line);
    // The file has one JSON object per line. Events whose names do not begin with "level_" are
    // skipped, so other events the menu may log do not upset the count.
    if (e["event"].get<std::string>().rfind("level_", 0) == 0) events.push_back(e);
  }
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "level_21");
  EXPECT_EQ(events[0]["service"], "main");
  EXPECT_EQ(events[0]["params"]["level"], "level_game");
  // Closed before its folder is deleted, so nothing is still writing there.
  game::Analytics::Close();
  fs::remove_all(dir);
}

TEST_F(MainMenu, FreeGemsPayFiftyForAWatchedAdvertOnly) {
  prefs.setInt("GEMS", 10);
  start();
  tap("FreeGemsButton");
  EXPECT_EQ(toasts(), std::vector<std::string>{"No Ads !"});
  adverts->loaded = true;
  tap("FreeGemsButton");
  adverts->raise(game::AdEvent::Closed);
  frames(2);
  EXPECT_EQ(prefs.getInt("GEMS"), 10);
  // Waits for the "No Ads !" toast to go, because the later check expects the purchase message to
  // be the only one.
  runFor(1.3);
  adverts->loaded = true;
  tap("FreeGemsButton");
  adverts->watchedToTheEnd();
  frames(1);
  // The 10 gems from the start plus 50 for the advert. The one closed early added nothing.
  EXPECT_EQ(prefs.getInt("GEMS"), 60);
  EXPECT_EQ(text("txtGem"), "60");
  EXPECT_EQ(toasts(), std::vector<std::string>{"Purchase complete!"});
  // Stops just short of the toast's 1.5 s; the 0.2 s that follow take it to 1.6 s, past its end.
  runFor(1.4);
  EXPECT_EQ(toasts().size(), 1u);  // this toast stays 1.5 s
  runFor(0.2);
  EXPECT_TRUE(toasts().empty());
}

// The saved value runs against its name: 1 means muted and 0 means sound on, which is also what a
// missing key gives.
TEST_F(MainMenu, TheSoundSwitchIsSavedAndSilencesTheGame) {
  prefs.setInt("SOUND_ENABLED", 1);
  start();
  // Looks the button up on each call, so it also finds the one that is there after the second
  // start().
  auto sprite = [&] { return find("SoundButton")->getComponent<eng::UiImage>()->sprite(); };
  EXPECT_EQ(sprite(), "ui_round_sound_off");
  EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
  tap("SoundButton");
  EXPECT_EQ(prefs.getInt("SOUND_ENABLED"), 0);
  EXPECT_EQ(eng::AudioListener::volume(), 1.0f);
  EXPECT_EQ(sprite(), "ui_round_sound_on");
  tap("SoundButton");
  EXPECT_EQ(prefs.getInt("SOUND_ENABLED"), 1);
  EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
  // The next run starts muted.
  start();
  EXPECT_EQ(sprite(), "ui_round_sound_off");
  // Turns the sound back on, since the listener's volume is shared and would otherwise stay at 0
  // for the tests that follow.
  tap("SoundButton");
}

TEST_F(MainMenu, TheSettingsShowTheVersionAndTheLinksGoOnlyToWebAddresses) {
  std::vector<std::string> opened;
  // Records the addresses in place of opening a browser, and reports success.
  eng::Application::instance().setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  start();
  tap("SettingsButton");
  EXPECT_TRUE(shown("panelSetting"));
  EXPECT_EQ(text("Version"), std::string("Version ") + HOPLANDS_VERSION);
  tap("RateButton");
  tap("PrivacyButton");
  tap("MoreGamesButton");
  ASSERT_EQ(opened.size(), 3u);
  // The store address is put together from the page's address and the application's identifier,
  // while the other two are used as they stand.
  EXPECT_EQ(opened[0], menu().storePageUrl + eng::Application::instance().identifier());
  EXPECT_EQ(opened[1], menu().privacyUrl);
  EXPECT_EQ(opened[2], menu().moreGamesUrl);
  // An address that is not http or https never reaches the platform.
  menu().privacyUrl = "file:///etc/passwd";
  tap("PrivacyButton");
  // The scheme is right this time, but the text after it contains spaces and a semicolon, so it is
  // no plain web address. The count staying at 3 shows that neither address was passed on.
  menu().moreGamesUrl = "https://x.example/ ; rm -rf ~";
  tap("MoreGamesButton");
  EXPECT_EQ(opened.size(), 3u);
  tap("CloseSetting");
  EXPECT_FALSE(shown("panelSetting"));
  // The recording opener refers to the local list, so it must be replaced before that list goes
  // out of scope.
  eng::Application::instance().setUrlOpener([](const std::string&) { return false; });
}

// A shop or the currency panel takes the map's place while it is open, so each step checks both
// that the panel is there and that the map is hidden or back.
TEST_F(MainMenu, TheDoorsOpenTheShopsAndTheDailyRewardAndTheMapComesBack) {
  start();
  tap("PlayButton");
  tap("SkinShopDoor");
  EXPECT_TRUE(shown("SkinShopGUI"));
  EXPECT_FALSE(shown("Map"));
  tap("CloseShop");
  EXPECT_FALSE(shown("SkinShopGUI"));
  EXPECT_TRUE(shown("Map"));
  tap("GemsPlus");
  EXPECT_TRUE(shown("CurrencyGUI"));
  EXPECT_FALSE(shown("Map"));
  key(SDL_SCANCODE_ESCAPE);  // back a step closes the panel
  EXPECT_FALSE(shown("CurrencyGUI"));
  EXPECT_TRUE(shown("Map"));
  // With all seven days claimed there is no daily reward, nor a door to it.
  EXPECT_FALSE(shown("DailyRewardDoor"));
  // An unfinished week makes the door appear. Both keys are set before start(), so the menu comes
  // up with them already in place.
  prefs.setInt("GiftDay", 2);
  prefs.setString("_timer", "Standby");  // claimed today: the panel waits for the door
  start();
  EXPECT_FALSE(shown("daily"));
  tap("DailyRewardDoor");
  EXPECT_TRUE(shown("daily"));
  tap("DailyClose");
  EXPECT_FALSE(shown("daily"));
}

// The button raises a request on the engine, which the test can read without the process ending.
TEST_F(MainMenu, TheQuitButtonEndsTheGame) {
  start();
  tap("QuitButton");
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
