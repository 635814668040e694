// A level whose map cannot be built says why in the level view.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/level/GameManager.h"
#include "game/scenes/GameScene.h"
#include "game/ui/MapErrorNotice.h"

namespace game {
namespace {

const std::string kMaps = std::string(HOPLANDS_TEST_DATA) + "/level/maps/";

class MapErrorView : public ::testing::Test {
 protected:
  eng::Engine engine;

  // The atlas is a process-wide singleton, so loading it once serves the whole suite.
  static void SetUpTestSuite() { eng::SpriteAtlas::instance().load(HOPLANDS_BUILT_ASSETS "/art"); }
  void SetUp() override { eng::SettingsStore::open(""); }
  // The time scale and the GameManager outlive the test's engine, so both are put back for
  // whichever test runs next.
  void TearDown() override {
    eng::Time::setTimeScale(1);
    GameManager::Instance().Reset();
  }

  // Plays `map` as level 1 for two seconds, past the loading screen and the "Get Ready" overlay.
  void play(const std::string& map) {
    LevelSource source;
    source.mapOverride = map;
    // Reset comes first because play() runs several times in one test; the level number is set
    // after it and before the scene loads, or it would be lost.
    GameManager::Instance().Reset();
    GameManager::Instance().CurrentLevel = 1;
    GameScene::registerWith(engine, source);
    engine.loadSceneNow(GameScene::Name);
    // 120 frames of 1/60 s make the two seconds.
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);
  }
  eng::Entity* find(const char* name) { return engine.scene()->find(name); }
  // The shown text of the notice, or "" when there is none.
  std::string notice() {
    eng::Entity* e = find(MapErrorNotice::kTextName);
    // A notice that exists but is hidden counts as none, since the player could not read it.
    if (!e || !e->activeInHierarchy()) return "";
    return e->getComponent<eng::UiText>()->text;
  }
};

TEST_F(MapErrorView, AMapThatFailsShowsItsReasonInTheMiddleOfTheViewOverEverything) {
  struct Case {
    const char* file;
    const char* says;
  };
  const Case cases[] = {
      {"no_player.tmx", "no player start"},
      {"bad_brick.tmx", "not a decimal integer"},
      {"broken.tmx", ""},
      {"does_not_exist.tmx", "no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    play(kMaps + c.file);
    const std::string text = notice();
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    // The view has to show the recorded reason unchanged, not a shortened or reworded one.
    EXPECT_EQ(text, MapErrorNotice::errorOf(*engine.scene()));
    // Inside the canvas, and drawn after every other top-level element.
    const eng::UiSystem* ui = eng::UiSystem::of(*engine.scene());
    ASSERT_NE(ui, nullptr);
    const eng::UiBox box = find(MapErrorNotice::kTextName)->getComponent<eng::UiRect>()->canvasBox();
    const eng::Vec2 canvas = ui->canvas().size();
    // The box and the canvas size are both in canvas units, so these four checks hold whatever the
    // window size.
    EXPECT_GE(box.min.x, 0);
    EXPECT_GE(box.min.y, 0);
    EXPECT_LE(box.max.x, canvas.x);
    EXPECT_LE(box.max.y, canvas.y);
    const std::vector<eng::UiElement> drawn = ui->elements();
    ASSERT_FALSE(drawn.empty());
    // Elements come in drawing order, so the last one lies on top. The loop climbs from it to its
    // top-level ancestor, which has to be the notice itself.
    const eng::Entity* last = &drawn.back().rect->entity();
    while (last && last->parent()) last = last->parent();
    EXPECT_EQ(last, find("MapErrorNotice"));
  }
}

TEST_F(MapErrorView, APlayableMapShowsNoNotice) {
  play(kMaps + "small.tmx");
  EXPECT_EQ(MapErrorNotice::errorOf(*engine.scene()), "");
  // On a good map the notice is never created, rather than created and hidden.
  EXPECT_EQ(find("MapErrorNotice"), nullptr);
}

}  // namespace
}  // namespace game
