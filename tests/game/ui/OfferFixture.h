/*
 * Lets tests of advert offers run a level whose rewarded adverts obey the test. The fixture hands
 * one HandAdverts to Media and keeps a reference to it, so a test can set loaded, let the game
 * call show() and then raise the events that end the advert. Results are read from entities found
 * by name, and buttons are pressed through their click handlers.
 */
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/services/AdNetwork.h"
#include "game/services/Media.h"
#include "tests/game/player/PlayerFixture.h"

// Rewarded adverts the test loads and ends by hand; the events reach the game through the frame
// queue as an outside network's would.
class HandAdverts : public game::AdNetwork {
 public:
  // Set by the test and cleared by show(), so one load serves one advert.
  bool loaded = false;
  int shows = 0;
  bool onScreen = false;  // from the show to the close
  void initialize(const std::string&) override {}
  // The format's numeric value is the index, so it has to stay below the array's size of 3.
  void setHandler(game::AdFormat f, EventHandler h) override { handlers[size_t(f)] = std::move(h); }
  void load(game::AdFormat, const std::string&, const game::AdRequest&) override {}
  bool isLoaded(game::AdFormat f) const override { return f == game::AdFormat::Rewarded && loaded; }
  void show(game::AdFormat f) override {
    if (f != game::AdFormat::Rewarded) return;
    ++shows;
    loaded = false;
    onScreen = true;
  }
  void destroy(game::AdFormat) override {}
  bool showingFullScreen() const override { return onScreen; }
  // The screen flag drops before the handler runs, so a handler that asks showingFullScreen() on
  // Closed gets false. Without a handler the event is dropped.
  void raise(game::AdEvent e) {
    if (e == game::AdEvent::Closed) onScreen = false;
    if (auto& h = handlers[size_t(game::AdFormat::Rewarded)]) h(e, "");
  }
  // The reward comes before the close; raising Closed alone plays an advert left early.
  void watchedToTheEnd() {
    raise(game::AdEvent::Rewarded);
    raise(game::AdEvent::Closed);
  }

 private:
  std::array<EventHandler, 3> handlers;
};

// A level with its interface and the hand-driven adverts; elements are looked up by name.
class OfferFixture : public PlayerFixture {
 protected:
  eng::SettingsStore& prefs = eng::SettingsStore::instance();
  std::shared_ptr<HandAdverts> ads = std::make_shared<HandAdverts>();

  void SetUp() override {
    PlayerFixture::SetUp();
    options.interface = true;
    // The network has to be in place before Initialize() runs.
    game::Media::UseNetwork(ads);
    game::Media::Initialize();
  }
  void TearDown() override {
    game::Media::Shutdown();
    PlayerFixture::TearDown();
  }
  game::GameMenusController& menus() { return *hub.gameMenusController; }
  eng::Entity* findAny(const std::string& name) {
    eng::Entity* found = nullptr;
    scene().forEachEntity([&](eng::Entity& e) {
      // Entities already marked for destruction are skipped, so a replaced element cannot hide its
      // successor of the same name.
      if (!found && e.name == name && !e.destroyRequested()) found = &e;
    });
    return found;
  }
  bool shown(const std::string& name) {
    eng::Entity* e = findAny(name);
    return e && e->activeInHierarchy();
  }
  std::string text(const std::string& name) {
    eng::Entity* e = findAny(name);
    auto* t = e ? e->getComponent<eng::UiText>() : nullptr;
    return t ? t->text : "<none>";
  }
  std::string toast() { return shown("Toast") ? text("ToastText") : "<none>"; }
  // Presses a button as the player does: its click handler.
  void click(const std::string& name) {
    eng::Entity* e = findAny(name);
    ASSERT_TRUE(e && e->activeInHierarchy()) << name << " is not shown";
    auto* b = e->getComponent<eng::UiButton>();
    ASSERT_TRUE(b && b->interactable()) << name;
    // No pointer hit test takes place here, which is why visibility and interactability are
    // asserted first.
    b->onClick();
  }
};
