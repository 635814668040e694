#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "game/ui/ShopPanels.h"

namespace game {

class CreateProfile;
class DailyReward;
class LevelButton;

// The main menu's controller: owns the menu's panels and answers every button of the menu (sound,
// settings and links, the world map with its purchases and trials, free gems, the doors to the
// shops and the daily reward).
class StartGame : public eng::Behaviour {
 public:
  static constexpr int kWorlds = 4;

  eng::Ref<eng::Entity> LoadingGUI;
  eng::Ref<eng::Entity> MenuGUI;
  eng::Ref<eng::Entity> LevelSelectGUI;
  eng::Ref<eng::Entity> ButtonsGUI;
  eng::Ref<eng::Entity> DialogGUI;
  std::string levelSelectWorldView = "levelSelectWorldView";  // template of a world's level view
  eng::Ref<eng::Entity> SoundButton;
  std::vector<std::string> soundSprites;  // [0] sound on, [1] muted
  eng::Ref<eng::Entity> panelSetting;
  eng::Ref<eng::Entity> BG;
  std::vector<eng::Ref<eng::Entity>> arrmap = std::vector<eng::Ref<eng::Entity>>(kWorlds);
  eng::Ref<eng::Entity> shop;
  eng::Ref<eng::Entity> storeiap;
  eng::Ref<eng::Entity> txtGem, txtCoin;
  std::string toastPrefab;
  std::vector<eng::Ref<eng::Entity>> imglock, btnBuy, btnReward_Trial;  // index = world - 1
  std::vector<eng::Ref<LevelButton>> BtnLevel;                          // index = level - 1
  eng::Ref<eng::Entity> Map;
  eng::Ref<CreateProfile> carousel;
  // Addresses of the settings panel's links (settings; the store page gets the app's identifier).
  std::string storePageUrl = "https://hoplands.example.org/app/";
  std::string privacyUrl = "https://hoplands.example.org/privacy";
  std::string moreGamesUrl = "https://hoplands.example.org/games";
  eng::Ref<DailyReward> daily;      // the daily-reward panel's behaviour
  eng::Ref<eng::Entity> dailyDoor;  // hidden once all seven days are claimed

  void Awake() override;
  void Start() override;

  void ShowLevelSelectGUI();
  void ShowMainMenuGUI();
  void MuteSounds();
  void Setting();
  void CloseSetting();
  void RateButton();
  void Privacy();
  void MoreGame();
  void OpenShop();
  void CloseShop();
  void OnpenIAP();
  void CloseIAP();
  void OpenDaily();
  void Quit();
  // One step back: closes the settings, the open world or the world map.
  void Back();
  void OpenMap1();
  void OpenMap2();
  void OpenMap3();
  void OpenMap4();
  void Closemap();
  void BuyMap2();
  void BuyMap3();
  void BuyMap4();
  void Buy_Trial_Map2();
  void Buy_Trial_Map3();
  void Buy_Trial_Map4();
  void FreeGem();
  void GoPlay(int level);
  void UpdateNumber();
  void UpdateMap();
  void InitWorldsGUI();
  // Opens world w's level view when it opens, otherwise shows the world map with w's card in focus.
  void ShowWorld(int world);

  bool requestFrameRate = true;  // false when the command line chose the frame rate

  // World w (1 to 4) opens from the map: world 1 always, the others once "levelunlock" reaches
  // their threshold.
  bool worldOpens(int world) const;
  // The world whose level view is open, 0 when none.
  int openWorld() const { return openWorld_; }
  // Toasts of the menu; `seconds` of real time.
  void showToast(const std::string& text, double seconds = 1.2);

 private:
  int openWorld_ = 0;
  void openMap(int world);
  void buyMap(int world);
  void buyTrial(int world);
  void makeFirstLevelPlayable(int world);
  void showInterstitial();
  void openLink(const std::string& url);
  void showWorldOfLastLevel();
  ShopDoors shopDoors() const;
};

}  // namespace game
