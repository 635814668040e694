/*
 * Builds the main menu as one interface tree under MenuRoot, around the StartGame component on
 * that root. The builders store their entities in StartGame's fields and wire the buttons to its
 * methods through lambdas that hold its pointer. The order of the calls in build matters: the
 * world map looks up the MenuFocus added before it, and the shops take the balance labels that the
 * top bar has made. The root is awakened last, when the tree is complete.
 */
#include "game/scenes/MenuScene.h"

#include <SDL.h>

#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipTable.h"
#include "engine/audio/MusicSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/menu/MenuEffect.h"
#include "game/menu/MenuFocus.h"
#include "game/menu/RippleButton.h"
#include "game/menu/StartGame.h"
#include "game/scenes/MenuParts.h"
#include "game/services/DialogGUIController.h"
#include "game/services/PushNotificationController.h"
#include "game/services/ToastController.h"
#include "game/store/DailyReward.h"
#include "game/store/DailyRewardPanel.h"
#include "game/templates/AudioTemplates.h"
#include "game/templates/MenuTemplates.h"
#include "game/ui/LoadingCanvas.h"
#include "game/ui/PanelParts.h"

namespace game {

namespace {

using eng::Entity;
using eng::Vec2;
using namespace panel;

// Phones and the web have no way out of an app but the platform's own.
bool desktop() {
  // Any name but these three counts as a desktop, "Linux" or "Windows" for example.
  const std::string platform = SDL_GetPlatform();
  return platform != "Android" && platform != "iOS" && platform != "Emscripten";
}

void buildMusic(eng::Scene& s) {
  Entity* e = s.createEntity("MenuController");
  auto* source = e->addComponent<eng::MusicSource>();
  const eng::ClipTable clips = eng::ClipTable::load(eng::AudioDevice::instance().clipFolder() + "/clips.txt");
  source->setClip(
      eng::AudioDevice::instance().loadClip(clips.clipFor("MenuController.audioSource", "MenuMusic")));
  source->setLoop(true);
  // This entity stands outside the MenuRoot tree, so the awaken at the end of build does not reach
  // it. It is awakened here, once its clip and its loop flag are set.
  s.awaken(e);
}

// The balances, the sound switch, the settings and (on a desktop) the way out, over every screen.
void buildTopBar(eng::Scene& s, StartGame& menu, Entity* root) {
  // The button lambdas copy this pointer, so they do not depend on the reference parameter after
  // the builder has returned.
  StartGame* m = &menu;
  Entity* bar = fill(s, "TopBar", root);
  // Places an icon and its label from one left edge, both centred 44 below the top. For x = 24 the
  // icon spans 24 to 68 and the label starts at 78.
  auto balance = [&](const char* icon, const char* name, float x) {
    picture(s, (std::string(name) + "Icon").c_str(), bar, {0, 1}, {0, 0.5f}, {x, -44}, {44, 44}, icon);
    return text(s, name, bar, {0, 1}, {0, 0.5f}, {x + 54, -44}, {160, 50}, 32, eng::UiText::Align::Start);
  };
  menu.txtGem = balance("ui_icon_gem", "txtGem", 24);
  roundButton(s, "GemsPlus", bar, {0, 1}, {226, -44}, 56, "plus", [m] { m->OnpenIAP(); });
  menu.txtCoin = balance("ui_icon_coin", "txtCoin", 290);
  // The buttons run leftwards from the right edge in steps of 100. On a desktop, quit, settings,
  // sound and gift stand at -60, -160, -260 and -360; elsewhere there is no quit button and
  // settings takes -60, so no gap is left in the corner.
  float x = -60;
  if (desktop()) {
    roundButton(s, "QuitButton", bar, {1, 1}, {x, -50}, 80, "close", [m] { m->Quit(); });
    x -= 100;
  }
  roundButton(s, "SettingsButton", bar, {1, 1}, {x, -50}, 80, "settings", [m] { m->Setting(); });
  x -= 100;
  menu.SoundButton =
      roundButton(s, "SoundButton", bar, {1, 1}, {x, -50}, 80, "sound_on", [m] { m->MuteSounds(); });
  menu.soundSprites = {art("ui_round_sound_on"), art("ui_round_sound_off")};
  x -= 100;
  menu.dailyDoor =
      roundButton(s, "DailyRewardDoor", bar, {1, 1}, {x, -50}, 80, "gift", [m] { m->OpenDaily(); });
}

void buildTitle(eng::Scene& s, StartGame& menu, Entity* root) {
  StartGame* m = &menu;
  Entity* gui = fill(s, "MenuGUI", root);
  menu.MenuGUI = gui;
  // The title stands on its own shadow, readable over the bright sky.
  Entity* shadow = text(s, "TitleShadow", gui, {0.5f, 0.7f}, {0.5f, 0.5f}, {6, -6}, {900, 150}, 110);
  shadow->getComponent<eng::UiText>()->text = "Hoplands";
  shadow->getComponent<eng::UiText>()->setColor({0.16f, 0.2f, 0.45f, 1});
  Entity* title = text(s, "Title", gui, {0.5f, 0.7f}, {0.5f, 0.5f}, {0, 0}, {900, 150}, 110);
  title->getComponent<eng::UiText>()->text = "Hoplands";
  title->getComponent<eng::UiText>()->setColor({1, 0.86f, 0.3f, 1});
  // Offsets from the title's centre: the sparkles share its anchor and pivot, so they stay around
  // it at any screen size.
  const Vec2 sparkles[] = {{-360, 60}, {350, 50}, {-250, -70}, {280, -80}};
  for (const Vec2& at : sparkles) {
    Entity* e = picture(s, "MenuEffect", gui, {0.5f, 0.7f}, {0.5f, 0.5f}, at, {44, 44}, "ui_star_on");
    e->addComponent<MenuEffect>();
  }
  Entity* play = element(s, "PlayButton", gui, {0.5f, 0.42f}, {0.5f, 0.5f}, {0, 0}, {170, 170});
  play->addComponent<eng::UiImage>()->setSprite(art("ui_round_play"));
  auto* ripple = play->addComponent<RippleButton>();
  // The scene is captured by pointer; the button belongs to that scene, so the pointer holds for
  // as long as the button does.
  ripple->onClick = [scene = &s, m] {
    playButtonClick(*scene);
    m->ShowLevelSelectGUI();
  };
  roundButton(s, "ShopButton", gui, {0.5f, 0.2f}, {-130, 0}, 100, "shop", [m] { m->OpenShop(); });
  roundButton(s, "FreeGemsButton", gui, {0.5f, 0.2f}, {0, 0}, 100, "video", [m] { m->FreeGem(); });
  roundButton(s, "CoinsButton", gui, {0.5f, 0.2f}, {130, 0}, 100, "coin", [m] { m->OnpenIAP(); });
}

// The daily reward opens by itself when a day's reward waits; its door is in the top bar.
void buildDaily(eng::Scene& s, StartGame& menu, Entity* root) {
  Entity* e = buildDailyRewardPanel(s, root);
  auto* daily = e ? e->getComponent<DailyReward>() : nullptr;
  // Without a panel, or with one that has no DailyReward, the menu is still built and menu.daily
  // keeps its initial value.
  if (!daily) return;
  StartGame* m = &menu;
  daily->UpdateNumber = [m] { m->UpdateNumber(); };
  menu.daily = daily;
}

void buildLoading(eng::Scene& s, StartGame& menu, Entity* root) {
  Entity* loading = fill(s, "LoadingGUI", root);
  auto* canvas = loading->addComponent<LoadingCanvas>();
  Entity* pictureBox = fill(s, "Background", loading);
  pictureBox->addComponent<eng::UiImage>()->setSprite(art("ui_loading_w1"));
  canvas->background = pictureBox;
  canvas->text = text(s, "LoadingText", loading, {0.5f, 0.15f}, {0.5f, 0.5f}, {0, 0}, {600, 80}, 48);
  // Kept in world order: element 0 is the world 1 picture, the same one the background starts
  // with.
  for (const char* world : {"ui_loading_w1", "ui_loading_w2", "ui_loading_w3", "ui_loading_w4"})
    canvas->backgrounds.push_back(art(world));
  loading->setActive(false);
  menu.LoadingGUI = loading;
}

}  // namespace

void MenuScene::build(eng::Scene& s, const Options& options) {
  s.addSystem<eng::RenderSystem>(s);  // the interface draws as its overlay
  // Checked first, so that a scene which already has an interface system does not get a second
  // one.
  if (!eng::UiSystem::of(s)) s.addSystem<eng::UiSystem>(s);
  buildMusic(s);
  s.instantiate("SoundsManager", {0, 0, 0});
  Entity* root = fill(s, "MenuRoot", nullptr);
  Entity* backdrop = fill(s, "Backdrop", root);
  backdrop->addComponent<eng::UiImage>()->setSprite(art("ui_loading_w1"));
  // Made ahead of the builders below, because each of them writes its results into this component.
  auto* menu = root->addComponent<StartGame>();
  menu->requestFrameRate = options.requestFrameRate;
  menu->toastPrefab = ToastController::kTemplate;
  // Has to be on the root before buildWorldMap, which looks it up there to hand over the carousel
  // and its panel. Added later, it would be missed without any error and keep no carousel.
  root->addComponent<MenuFocus>()->menu = menu;
  buildTitle(s, *menu, root);
  menuparts::buildWorldMap(s, *menu, root);
  // buildWorldMap has just set LevelSelectGUI. Its opaque backdrop would cover the title, so it
  // starts hidden.
  menu->LevelSelectGUI->setActive(false);
  // Later children draw over earlier ones: the bar stays above the title and the map, while the
  // shops, the settings and the daily reward built after it can cover it.
  buildTopBar(s, *menu, root);
  menuparts::buildShopHolders(s, *menu, root);
  menuparts::buildSettings(s, *menu, root);
  buildDaily(s, *menu, root);
  // The holder of the dialogs that outlast the scene; a holder from earlier in the run carries on.
  if (Entity* dialogs = buildDialogHolder(s, root)) {
    // Runs only for a holder made by this build; otherwise DialogGUI is left as it was.
    dialogs->setActive(false);
    menu->DialogGUI = dialogs;
  }
  s.createEntity("PushNotifications")->addComponent<PushNotificationController>();
  buildLoading(s, *menu, root);
  // Awakened only now, so that the components start with the references the builders have stored.
  s.awaken(root);
}

void MenuScene::registerWith(eng::Engine& engine, Options options) {
  // GameScene registers the audio and toast templates as well; doing it here too keeps the menu
  // independent of whether that scene was registered.
  registerMenuTemplates(engine.templates());
  registerAudioTemplates(engine.templates());
  registerToastTemplate(engine.templates());
  engine.registerScene(Name, [options](eng::Scene& scene) { build(scene, options); });
}

}  // namespace game
