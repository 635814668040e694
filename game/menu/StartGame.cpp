/*
 * Runs the menu: its panels, the world map, the purchase of worlds and the trials and gems given
 * for adverts. Start applies the saved sound setting, builds one hidden level view per world,
 * refreshes locks and balances from the settings store and, on a return from a level, brings that
 * level's world into view. A world is opened through openMap, which checks its lock, and
 * openWorld_ records which one is open, 0 meaning none. Adverts report back through callbacks that
 * can outlive the menu, so these hold a reference they can test.
 */
#include "game/menu/StartGame.h"

#include <exception>

#include "engine/audio/MusicSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundSwitch.h"
#include "game/level/GameManager.h"
#include "game/menu/CreateProfile.h"
#include "game/menu/LevelButton.h"
#include "game/menu/LevelNumbering.h"
#include "game/menu/LevelSelectWorldView.h"
#include "game/menu/LevelStartEvent.h"
#include "game/menu/StaticStrings.h"
#include "game/menu/WorldLocks.h"
#include "game/services/Media.h"
#include "game/services/ToastController.h"
#include "game/store/DailyReward.h"
#include "game/store/StoreIAP.h"
#include "game/store/StoreSkinController.h"

namespace game {

namespace {

void setShown(const eng::Ref<eng::Entity>& e, bool on) {
  if (e) e->setActive(on);
}

void setText(const eng::Ref<eng::Entity>& e, const std::string& text) {
  if (auto* t = e ? e->getComponent<eng::UiText>() : nullptr) t->text = text;
}

// An index outside the list gives an empty reference, which setShown ignores, so the lists may be
// shorter than the number of worlds.
eng::Ref<eng::Entity> at(const std::vector<eng::Ref<eng::Entity>>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)]
                                                        : eng::Ref<eng::Entity>();
}

}  // namespace

void StartGame::Awake() {
  // The advert slots live for the run; a later menu start keeps the ones that exist.
  Media::Initialize();
}

void StartGame::Start() {
  GameManager& g = GameManager::Instance();
  eng::Time::setTimeScale(1);
  setShown(DialogGUI, true);
  const bool muted = SoundSwitch::ApplySaved();
  // The first sprite stands for sound on, the second for muted; with any other number of sprites
  // the button keeps its picture.
  if (auto* img = SoundButton ? SoundButton->getComponent<eng::UiImage>() : nullptr)
    if (soundSprites.size() == 2) img->setSprite(soundSprites[muted ? 1 : 0]);
  if (requestFrameRate) eng::Application::instance().setTargetFrameRate(StaticStrings::TargetFrameRate);
  setShown(MenuGUI, true);
  // Read before the flag is cleared. The flag is kept in GameManager, so each later start of the
  // menu in the same run counts as a return.
  const bool returning = !g.firstStart;
  g.firstStart = false;
  setShown(LevelSelectGUI, returning);
  // LevelButton and GoPlay switch this panel on through GameManager just before they load the
  // level.
  g.loadingGUIMenu = LoadingGUI;
  // The views and their buttons must exist before showWorldOfLastLevel below, which may open one
  // of them and unlock its first level.
  InitWorldsGUI();
  UpdateMap();
  UpdateNumber();
  setShown(dailyDoor, eng::SettingsStore::instance().getInt("GiftDay") < DailyReward::kDays);
  if (eng::Entity* music = scene().find("MenuController"))
    if (auto* source = music->getComponent<eng::MusicSource>()) source->play();
  if (returning) showWorldOfLastLevel();
}

// Coming back from a level, the world of that level is in view: its level view when it opens.
void StartGame::showWorldOfLastLevel() {
  ShowWorld(WorldLocks::worldOfStoredLevel(GameManager::Instance().CurrentLevel));
}

void StartGame::ShowWorld(int world) {
  // A world that is still locked is shown as its card on the map instead; cards count from 0, so
  // world 3 is card 2.
  if (WorldLocks::opens(world)) {
    openMap(world);
    return;
  }
  Closemap();
  if (carousel) carousel->focusAt(world - 1);
}

void StartGame::InitWorldsGUI() {
  for (int k = 0; k < LevelNumbering::worldCount(); ++k) {
    eng::Entity* e = scene().instantiate(levelSelectWorldView, {0, 0, 0}, ButtonsGUI.get());
    auto* view = e ? e->getComponent<LevelSelectWorldView>() : nullptr;
    if (!view) continue;
    // Set before Init, which enters the new buttons in this menu's BtnLevel; without it they would
    // not be listed.
    view->menu = this;
    view->Init(k);
    if (static_cast<size_t>(k) < arrmap.size()) arrmap[static_cast<size_t>(k)] = e;
    // Stays hidden until openMap picks it.
    e->setActive(false);
  }
}

void StartGame::UpdateMap() {
  // Starts at 2 because the first world is not for sale. The lists still have a slot for it, so
  // world w is at index w - 1.
  for (int w = 2; w <= kWorlds; ++w) {
    if (!WorldLocks::bought(w)) continue;
    setShown(at(imglock, w - 1), false);
    setShown(at(btnBuy, w - 1), false);
    setShown(at(btnReward_Trial, w - 1), false);
  }
}

void StartGame::UpdateNumber() {
  if (Media::BannerLoaded()) Media::Show(Media::Type::Banner, nullptr, nullptr);
  auto& prefs = eng::SettingsStore::instance();
  setText(txtGem, std::to_string(prefs.getInt(StaticStrings::PrefsGems)));
  setText(txtCoin, std::to_string(prefs.getInt(StaticStrings::PrefsCoins)));
}

void StartGame::showInterstitial() {
  if (Media::InterstitialLoaded()) Media::Show(Media::Type::Interstitial, nullptr, nullptr);
}

void StartGame::showToast(const std::string& text, double seconds) {
  ToastController::Show(scene(), toastPrefab, &entity(), text, seconds);
}

// --- Panels and links ---------------------------------------------------------------------------

void StartGame::ShowLevelSelectGUI() {
  showInterstitial();
  setShown(LevelSelectGUI, true);
}

void StartGame::ShowMainMenuGUI() { setShown(LevelSelectGUI, false); }

void StartGame::MuteSounds() {
  const bool muted = SoundSwitch::Toggle();
  if (auto* img = SoundButton ? SoundButton->getComponent<eng::UiImage>() : nullptr)
    if (soundSprites.size() == 2) img->setSprite(soundSprites[muted ? 1 : 0]);
}

void StartGame::Setting() { setShown(panelSetting, true); }

void StartGame::CloseSetting() {
  showInterstitial();
  setShown(panelSetting, false);
}

void StartGame::openLink(const std::string& url) { eng::Application::instance().openUrl(url); }

void StartGame::RateButton() { openLink(storePageUrl + eng::Application::instance().identifier()); }

void StartGame::Privacy() { openLink(privacyUrl); }

void StartGame::MoreGame() { openLink(moreGamesUrl); }

ShopDoors StartGame::shopDoors() const { return {Map, txtGem, txtCoin, eng::Ref<eng::Entity>(&entity())}; }

void StartGame::OpenShop() {
  setShown(Map, false);
  // Remembers the panel so that CloseShop and Back can reach it; when none could be opened, the
  // earlier reference stays.
  if (StoreSkinController* panel = openSkinShop(scene(), shopDoors())) shop = &panel->entity();
}

void StartGame::CloseShop() {
  auto* panel = shop ? shop->getComponent<StoreSkinController>() : nullptr;
  if (panel && shop->activeSelf()) panel->CloseShop();
}

void StartGame::OnpenIAP() {
  setShown(Map, false);
  if (StoreIAP* panel = openCurrencyPanel(scene(), shopDoors())) storeiap = &panel->entity();
}

void StartGame::CloseIAP() {
  auto* panel = storeiap ? storeiap->getComponent<StoreIAP>() : nullptr;
  // Leaves before the advert, so an interstitial is shown only when there is an open panel to
  // close.
  if (!panel || !storeiap->activeSelf()) return;
  showInterstitial();
  panel->Close();
}

void StartGame::OpenDaily() {
  if (daily) daily->Open();
}

// Closes one layer per call, checking the panels that lie over the map first: settings, skin shop,
// currency panel, then the open world, then the map itself. On the bare main menu it does nothing.
void StartGame::Back() {
  if (panelSetting && panelSetting->activeSelf())
    CloseSetting();
  else if (shop && shop->activeSelf())
    CloseShop();
  else if (storeiap && storeiap->activeSelf())
    CloseIAP();
  else if (openWorld_ != 0)
    Closemap();
  else if (LevelSelectGUI && LevelSelectGUI->activeSelf())
    ShowMainMenuGUI();
}

void StartGame::Quit() {
  if (eng::Engine* engine = scene().engine()) engine->quit();
}

// --- The world map ------------------------------------------------------------------------------

void StartGame::OpenMap1() { openMap(1); }
void StartGame::OpenMap2() { openMap(2); }
void StartGame::OpenMap3() { openMap(3); }
void StartGame::OpenMap4() { openMap(4); }

bool StartGame::worldOpens(int world) const { return WorldLocks::opens(world); }

void StartGame::openMap(int world) {
  // Tested here as well as in ShowWorld, because the map's own buttons come straight to this
  // method.
  if (!WorldLocks::opens(world)) return;
  // With the carousel disabled, MenuFocus also stops sending Left and Right to it while a level
  // view is open.
  if (carousel) carousel->setEnabled(false);
  setShown(LevelSelectGUI, true);
  setShown(BG, true);
  // Shows the chosen view and hides the rest in one pass, so moving between worlds needs no
  // Closemap first.
  for (size_t i = 0; i < arrmap.size(); ++i) setShown(arrmap[i], static_cast<int>(i) == world - 1);
  openWorld_ = world;
  // The first level of a later world is made playable even if its own key is unset; level 1 is
  // playable without one.
  if (world >= 2) makeFirstLevelPlayable(world);
}

void StartGame::makeFirstLevelPlayable(int world) {
  const size_t first = static_cast<size_t>(WorldLocks::firstLevel(world));
  // Level 41 is at index 40. The size test covers a world whose buttons were never created.
  if (first <= BtnLevel.size() && BtnLevel[first - 1]) BtnLevel[first - 1]->Unlock();
}

void StartGame::Closemap() {
  for (auto& view : arrmap) {
    if (carousel) carousel->setEnabled(true);
    setShown(view, false);
    setShown(BG, false);
  }
  // With no world open, the next Back leaves the map instead.
  openWorld_ = 0;
}

void StartGame::BuyMap2() { buyMap(2); }
void StartGame::BuyMap3() { buyMap(3); }
void StartGame::BuyMap4() { buyMap(4); }

void StartGame::buyMap(int world) {
  auto& prefs = eng::SettingsStore::instance();
  const int price = WorldLocks::price(world);
  const int gems = prefs.getInt(StaticStrings::PrefsGems);
  // A balance equal to the price is enough and leaves 0 gems.
  if (gems < price) {
    showToast(StaticStrings::BuyFailed);
    // The toast comes up at once and the currency panel follows a second later.
    invoke(&StartGame::OnpenIAP, 1.0);
    return;
  }
  showToast("Unlocked Map!");
  const int first = WorldLocks::firstLevel(world);
  // The value stored is the level number itself, but LevelButton only asks whether it is nonzero.
  prefs.setInt(LevelNumbering::levelKey(StaticStrings::PrefsUnlockedLevels, first), first);
  prefs.setInt(StaticStrings::PrefsGems, gems - price);
  setText(txtGem, std::to_string(gems - price));
  setShown(at(imglock, world - 1), false);
  setShown(at(btnBuy, world - 1), false);
  // World 2 is recorded under "buymap2".
  prefs.setInt("buymap" + std::to_string(world), 1);
  prefs.setInt("levelunlock", first);
  // The buttons were built while the world was locked and do not read the keys again, so the first
  // one has to be switched over here.
  makeFirstLevelPlayable(world);
}

void StartGame::Buy_Trial_Map2() { buyTrial(2); }
void StartGame::Buy_Trial_Map3() { buyTrial(3); }
void StartGame::Buy_Trial_Map4() { buyTrial(4); }

void StartGame::buyTrial(int world) {
  if (!Media::RewardedLoaded()) {
    showToast("No Ads !");
    return;
  }
  const int first = WorldLocks::firstLevel(world);
  // The callback holds a reference instead of a bare this, so that it can tell whether the menu
  // still exists.
  eng::Ref<StartGame> self(this);
  Media::Show(
      Media::Type::Rewarded,
      [self, first] {
        // The menu may be gone when the advert ends; then there is no trial to start.
        if (!self) return;
        // A failed start is logged here, so the exception does not travel on into the code that
        // ran the callback.
        try {
          self->GoPlay(first);
        } catch (const std::exception& e) {
          eng::logLine(std::string("trial: ") + e.what());
        }
      },
      nullptr);
}

void StartGame::GoPlay(int level) {
  // This key is the one thing that sets a trial apart from LevelButton's start, which otherwise
  // sets the same level, logs the same event and loads the same scene.
  eng::SettingsStore::instance().setInt(StaticStrings::BuyTrialmap, 1);
  GameManager& g = GameManager::Instance();
  if (g.loadingGUIMenu) g.loadingGUIMenu->setActive(true);
  g.CurrentLevel = level;
  LevelStartEvent::Log(level);
  if (eng::Engine* engine = scene().engine()) engine->loadScene("GameScene");
}

void StartGame::FreeGem() {
  if (!Media::RewardedLoaded()) {
    showToast("No Ads !");
    return;
  }
  eng::Ref<StartGame> self(this);
  Media::Show(
      Media::Type::Rewarded,
      [self] {
        auto& prefs = eng::SettingsStore::instance();
        // The balance is read when the reward arrives, not when the advert starts, so gems gained
        // or spent in between are kept.
        const int gems = prefs.getInt(StaticStrings::PrefsGems) + StaticStrings::FreeGem;
        prefs.setInt(StaticStrings::PrefsGems, gems);
        // Tested only after the gems are saved: a player whose menu has gone still gets them, and
        // just the toast and the label are skipped.
        if (!self) return;
        self->showToast(StaticStrings::purchaseCompleteText, 1.5);
        setText(self->txtGem, std::to_string(gems));
      },
      nullptr);
}

}  // namespace game
