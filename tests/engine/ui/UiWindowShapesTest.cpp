// The interface in windows of every shape: the canvas is letterboxed into the window, and the
// interface covers exactly the letterboxed view, drawn where pointers find it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng {
namespace {

struct WindowCase {
  int w, h;
};

constexpr WindowCase kWindows[] = {
    {800, 600},    // 4:3, bars above and below
    {1161, 672},   // the default window: the view's own shape
    {1280, 800},   // 16:10
    {1920, 1080},  // 16:9, bars left and right
    {2400, 1080},  // 20:9 phone
    {600, 1000},   // portrait
};

// One frame of a scene with a full-canvas shade and a small box in the top-right corner (as a pause
// button sits), in a headless window of the given size; the window's picture as shown.
struct ShapedWindow {
  std::unique_ptr<Renderer> renderer;
  Picture shown;
  Letterbox view;
  Vec2 cornerCentre;  // window position of the corner box's centre, as pointers map it
  std::string cornerHit;

  explicit ShapedWindow(WindowCase c) {
    Renderer::Config config;
    config.headless = true;
    config.windowWidth = c.w;
    config.windowHeight = c.h;
    renderer = Renderer::create(config);
    if (!renderer) return;
    view = renderer->letterbox();
    {
      Engine engine;  // goes before the renderer: its scene holds the renderer's textures
      engine.registerScene("shapes", [](Scene& s) {
        s.addSystem<RenderSystem>(s);
        s.addSystem<UiSystem>(s);
        Entity* cam = s.createEntity("camera");
        cam->addComponent<Camera2D>()->backgroundColor = {1, 0, 0, 1};
        Entity* shade = s.createEntity("shade");
        auto* r = shade->addComponent<UiRect>();
        r->setAnchors({0, 0}, {1, 1});
        r->size = {0, 0};
        shade->addComponent<UiImage>()->setColor({0, 1, 0, 1});
        Entity* corner = s.createEntity("corner");
        corner->addComponent<UiRect>()->place({1, 1}, {1, 1}, {-10, -10}, {60, 60});
        corner->addComponent<UiImage>()->setColor({0, 0, 1, 1});
        s.awaken(cam);
        s.awaken(shade);
        s.awaken(corner);
      });
      engine.loadSceneNow("shapes");
      engine.frame(1.0 / 60);
      UiSystem* ui = UiSystem::of(*engine.scene());
      Entity* corner = engine.scene()->find("corner");
      const UiBox box = corner->getComponent<UiRect>()->canvasBox();
      cornerCentre = ui->canvas().canvasToScreen(box.center());
      const Entity* hit = ui->hitTest(cornerCentre);
      cornerHit = hit ? hit->name : "nothing";
      const std::string path =
          (std::filesystem::temp_directory_path() / ("ui_shapes_" + std::to_string(getpid()) + ".png"))
              .string();
      if (renderer->saveWindowScreenshot(path)) shown = Picture::load(path);
      std::filesystem::remove(path);
    }
  }
};

TEST(UiWindowShapes, TheInterfaceCoversTheLetterboxedViewExactlyAtEveryWindowShape) {
  for (const WindowCase c : kWindows) {
    const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
    ShapedWindow win(c);
    ASSERT_TRUE(win.renderer) << size;
    ASSERT_EQ(win.shown.w, c.w) << size << ": the picture is the whole window";
    ASSERT_EQ(win.shown.h, c.h) << size;
    const Letterbox v = win.view;
    EXPECT_TRUE(v.w == c.w || v.h == c.h) << size << ": the view fills one side of the window";
    // The shade reaches every edge of the view, and nothing is drawn on the bars.
    const int left = v.x, right = v.x + v.w - 1, top = v.y, bottom = v.y + v.h - 1;
    const int midX = v.x + v.w / 3, midY = v.y + v.h * 2 / 3;  // clear of the corner box
    for (auto [x, y] : {std::pair{left, midY}, {right, midY}, {midX, top}, {midX, bottom}})
      EXPECT_TRUE(near(win.shown.at(x, y), kGreen)) << size << ": view pixel (" << x << ", " << y << ")";
    constexpr SDL_Color kBar{0, 0, 0, 255};
    const std::pair<int, int> bars[] = {
        {left - 1, midY}, {right + 1, midY}, {midX, top - 1}, {midX, bottom + 1}};
    for (auto [x, y] : bars) {
      if (x >= 0 && y >= 0 && x < c.w && y < c.h) {
        EXPECT_TRUE(near(win.shown.at(x, y), kBar)) << size << ": bar pixel (" << x << ", " << y << ")";
      }
    }
    // The corner box is drawn inside the view's top-right corner, where a pointer finds it.
    const Vec2 at = win.cornerCentre;
    EXPECT_GT(at.x, v.x + v.w * 0.9f) << size;
    EXPECT_LT(at.x, v.x + v.w) << size;
    EXPECT_GT(at.y, v.y) << size;
    EXPECT_LT(at.y, v.y + v.h * 0.2f) << size;
    EXPECT_TRUE(near(win.shown.at(static_cast<int>(at.x), static_cast<int>(at.y)), kBlue)) << size;
    EXPECT_EQ(win.cornerHit, "corner") << size;
  }
}

}  // namespace
}  // namespace eng
