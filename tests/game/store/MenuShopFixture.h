/*
 * Runs the shop panels against a small menu scene, with a new engine for each test. SetUp opens
 * the settings store, registers the toast and the scene, then loads it and runs one frame. Tests
 * write balances and ownership to prefs, open a shop, find entities by name and call their click
 * handlers directly; time passes only when they run frames.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/services/ToastController.h"
#include "game/store/Purchases.h"
#include "game/ui/ShopPanels.h"

// A menu scene of the bare parts the shops use (the world carousel "Map" and the balance labels
// "txtGem" and "txtCoin"), run through the real loop at 60 frames a second.
class MenuShopFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  eng::Engine engine;
  // SetUp opens the store again and drops the result, while tests keep using this reference, so
  // both calls have to reach the same object.
  eng::SettingsStore& prefs = eng::SettingsStore::open("");

  static void SetUpTestSuite() { eng::SpriteAtlas::instance().load(HOPLANDS_BUILT_ASSETS "/art"); }

  void SetUp() override {
    eng::SettingsStore::open("");
    game::registerToastTemplate(engine.templates());
    // The builder runs on each load, so a test that loads "MenuScene" again gets new entities, and
    // pointers into the earlier scene must not be used after that.
    engine.registerScene("MenuScene", [](eng::Scene& s) {
      s.addSystem<eng::UiSystem>(s);
      for (const char* name : {"Map", "txtGem", "txtCoin"}) {
        eng::Entity* e = s.createEntity(name);
        e->addComponent<eng::UiRect>();
        // The first letter picks the two labels; "Map" gets a rectangle but no text.
        if (name[0] == 't') e->addComponent<eng::UiText>();
        s.awaken(e);
      }
    });
    engine.loadSceneNow("MenuScene");
    frames(1);
  }
  void TearDown() override {
    frames(2);
    game::Purchases::Shutdown();
  }

  eng::Scene& scene() { return *engine.scene(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  // Adding 0.5 rounds to the nearest whole frame: 1.1 s is 66 frames and 0.2 s is 12.
  void runFor(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

  // By name, shown or not; "Card/Button" names a child (at any depth) of the first.
  eng::Entity* findAny(const std::string& path) {
    const size_t slash = path.find('/');
    // Without a slash, substr takes the whole path as the name. The first match in scene order
    // wins, and entities already due for destruction are passed over.
    const std::string name = path.substr(0, slash);
    eng::Entity* found = nullptr;
    scene().forEachEntity([&](eng::Entity& e) {
      if (!found && e.name == name && !e.destroyRequested()) found = &e;
    });
    // Cards share child names, so "SkinCard2/BuyButton" first finds the card and then looks only
    // below it.
    if (found && slash != std::string::npos) return found->findChild(path.substr(slash + 1));
    return found;
  }
  bool shown(const std::string& name) {
    eng::Entity* e = findAny(name);
    return e && e->activeInHierarchy();
  }
  static std::string textOf(const eng::Entity* e) {
    auto* t = e ? e->getComponent<eng::UiText>() : nullptr;
    return t ? t->text : "<none>";
  }
  std::string text(const std::string& name) { return textOf(findAny(name)); }
  std::string toast() { return shown("Toast") ? text("ToastText") : "<none>"; }
  // Presses a shown button as the player does: its click handler.
  void click(const std::string& name) {
    eng::Entity* e = findAny(name);
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_TRUE(e && e->activeInHierarchy()) << name << " is not shown";
    auto* b = e->getComponent<eng::UiButton>();
    ASSERT_TRUE(b && b->interactable()) << name << " is not pressable";
    b->onClick();
  }
  bool pressable(const std::string& name) {
    eng::Entity* e = findAny(name);
    auto* b = e ? e->getComponent<eng::UiButton>() : nullptr;
    return b && b->interactable() && e->activeInHierarchy();
  }
};
