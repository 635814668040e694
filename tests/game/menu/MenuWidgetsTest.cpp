/*
 * Runs three menu widgets in a bare interface scene and checks how they change over time. The
 * tests build their elements in code, wake them with awaken(), then step the engine by sixtieths
 * of a second, so an animation's progress follows from a frame count. Pointer events wait in a
 * list until the frame-start hook hands them to the input, so a press does nothing before frames()
 * runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/MenuEffect.h"
#include "game/menu/RippleButton.h"
#include "game/menu/SnapScrolling.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A bare interface scene, one screen pixel for one canvas unit.
class MenuWidgets : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::Input& input = eng::Input::instance();
  std::vector<eng::PointerEvent> pending;

  void SetUp() override {
    input.reset();
    // beginFrame() comes before the queued events so that they belong to the new frame; clearing
    // the list keeps a press from being sent again on the next one.
    engine.beginFrameHook = [this] {
      input.beginFrame();
      for (auto& p : pending) input.pushPointer(p);
      pending.clear();
    };
    engine.registerScene("Widgets", [](eng::Scene& s) { s.addSystem<eng::UiSystem>(s); });
    engine.loadSceneNow("Widgets");
    // The UiSystem exists only once the scene is loaded, so this comes last. The middle is then
    // (640, 360), the point that pointer() presses and where element() centres an element without
    // a parent.
    eng::UiSystem::of(scene())->setViewport(0, 0, 1280, 720);
  }
  void TearDown() override { input.reset(); }
  eng::Scene& scene() { return *engine.scene(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  eng::Entity* element(const char* name, eng::Vec2 size, eng::Entity* parent = nullptr) {
    eng::Entity* e = scene().createEntity(name, parent);
    e->addComponent<eng::UiRect>()->place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    return e;
  }
  void pointer(eng::PointerEvent::Phase phase) {
    eng::PointerEvent e;
    e.phase = phase;
    e.x = 640;
    e.y = 360;
    pending.push_back(e);
  }
};

TEST_F(MenuWidgets, ARippleButtonSwellsWhileHeldAndClicksOnceWhenAskedTo) {
  eng::Entity* e = element("Play", {100, 100});
  e->addComponent<eng::UiImage>();
  auto* b = e->addComponent<game::RippleButton>();
  int clicks = 0;
  b->onClick = [&] { ++clicks; };
  scene().awaken(e);
  pointer(eng::PointerEvent::Phase::Down);
  frames(4);  // 3 frames of growth after the press: 0.05 s of the 0.1 s
  EXPECT_NEAR(e->localScale().x, 1.1f, 0.01f);
  frames(5);
  EXPECT_FLOAT_EQ(e->localScale().x, 1.2f);
  pointer(eng::PointerEvent::Phase::Up);
  frames(1);
  EXPECT_FLOAT_EQ(e->localScale().x, 1.0f);
  EXPECT_EQ(clicks, 1);

  // The click above came before invokeOnce was set, yet it counts as the one invocation: both taps
  // below add nothing until ResetInvokeState().
  b->invokeOnce = true;
  for (int i = 0; i < 2; ++i) {
    pointer(eng::PointerEvent::Phase::Down);
    frames(1);
    pointer(eng::PointerEvent::Phase::Up);
    frames(1);
  }
  EXPECT_EQ(clicks, 1) << "already invoked: no more";
  b->ResetInvokeState();
  pointer(eng::PointerEvent::Phase::Down);
  frames(1);
  pointer(eng::PointerEvent::Phase::Up);
  frames(1);
  EXPECT_EQ(clicks, 2);
  // Re-armed first, so that only interactable can hold back the next click.
  b->ResetInvokeState();
  b->interactable = false;
  pointer(eng::PointerEvent::Phase::Down);
  frames(3);
  EXPECT_FLOAT_EQ(e->localScale().x, 1.0f);
  pointer(eng::PointerEvent::Phase::Up);
  frames(1);
  EXPECT_EQ(clicks, 2);
}

TEST_F(MenuWidgets, SnapScrollingGlidesToTheNearestPageAndGrowsIt) {
  engine.templates().add("page", [](eng::Scene& s) {
    eng::Entity* p = s.createEntity("Page");
    p->addComponent<eng::UiRect>()->place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    return p;
  });
  eng::Entity* view = element("Scroll", {600, 400});
  eng::Entity* content = element("Content", {1400, 300}, view);
  auto* scroll = view->addComponent<eng::UiScrollView>();
  scroll->setContent(content);
  // Content 1400 wide in a view 600 wide overhangs by 400 on each side; -500 and -620 lie beyond
  // that, so the view must not limit the position.
  scroll->movement = eng::UiScrollView::Movement::Unrestricted;
  auto* snap = view->addComponent<game::SnapScrolling>();
  snap->panCount = 3;
  snap->panOffset = 100;
  snap->snapSpeed = 10;
  snap->scaleOffset = 1;
  snap->scaleSpeed = 10;
  snap->panPrefab = "page";
  snap->scrollRect = scroll;
  scene().awaken(view);
  frames(1);
  ASSERT_EQ(snap->pansPos.size(), 3u);
  // Pages 400 wide with a gap of 100 make a pitch of 500. Each entry is the content position that
  // centres its page, hence the minus signs.
  EXPECT_FLOAT_EQ(snap->pansPos[0].x, 0);
  EXPECT_FLOAT_EQ(snap->pansPos[1].x, -500);
  EXPECT_FLOAT_EQ(snap->pansPos[2].x, -1000);
  // 120 away from page 1 and 380 from page 2, so page 1 has to win.
  scroll->setContentPosition({-620, 0});
  snap->Scrolling(true);  // held: no snapping
  frames(30);
  EXPECT_FLOAT_EQ(scroll->contentPosition().x, -620);
  snap->Scrolling(false);
  frames(90);
  EXPECT_EQ(snap->selectedPanID, 1);
  EXPECT_NEAR(scroll->contentPosition().x, -500, 0.5f);
  EXPECT_NEAR(snap->instPans[1]->localScale().x, 1.3f, 0.01f);
  EXPECT_NEAR(snap->instPans[0]->localScale().x, 0.8f, 0.01f);
}

TEST_F(MenuWidgets, AMenuEffectComesInWithinASecondAtItsOwnSlowPace) {
  eng::Entity* e = element("Sparkle", {40, 40});
  auto* img = e->addComponent<eng::UiImage>();
  auto* fx = e->addComponent<game::MenuEffect>();
  scene().awaken(e);
  EXPECT_FALSE(img->enabled());
  // One frame more than a second, so a delay of up to a full second has run out.
  frames(61);
  EXPECT_TRUE(fx->started());
  EXPECT_TRUE(img->enabled());
  EXPECT_GE(fx->speed, 0.1f);
  EXPECT_LE(fx->speed, 0.3f);
}

}  // namespace
