#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

// A saved screenshot, read back for checking pixel colours.
struct Picture {
  int w = 0, h = 0;
  std::vector<SDL_Color> px;

  static Picture load(const std::string& path) {
    Picture p;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    p.w = s->w;
    p.h = s->h;
    for (int y = 0; y < s->h; ++y) {
      const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < s->w; ++x)
        p.px.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
    }
    SDL_FreeSurface(s);
    return p;
  }
  SDL_Color at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return {0, 0, 0, 0};
    return px[static_cast<size_t>(y * w + x)];
  }
};

inline std::string describe(SDL_Color c) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "(%d,%d,%d)", c.r, c.g, c.b);
  return buf;
}

// Colour equality within a small tolerance (blending rounds).
inline ::testing::AssertionResult near(SDL_Color got, SDL_Color want, int tol = 3) {
  auto d = [](int a, int b) { return a > b ? a - b : b - a; };
  if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << describe(got) << ", want " << describe(want);
}

constexpr SDL_Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255}, kBackground{51, 51, 51, 255};

// A headless renderer of the canvas's own size, the test atlas, and a scene with a render system and a camera
// at the origin (orthographic size 7: 32 canvas pixels per world unit, world (0, 0) at canvas (387, 224)).
class RenderFixture : public ::testing::Test {
 protected:
  std::unique_ptr<eng::Renderer> renderer;
  eng::Engine engine;
  eng::Camera2D* camera = nullptr;

  void SetUp() override {
    eng::Renderer::Config c;
    c.headless = true;
    c.windowWidth = eng::Renderer::kLogicalWidth;  // one window pixel for one canvas pixel
    c.windowHeight = eng::Renderer::kLogicalHeight;
    std::string error;
    renderer = eng::Renderer::create(c, &error);
    ASSERT_TRUE(renderer) << error;
    eng::SpriteAtlas::instance().clear();
    ASSERT_TRUE(eng::SpriteAtlas::instance().load(HOPLANDS_TEST_DATA "/render"))
        << eng::SpriteAtlas::instance().error();
    engine.registerScene("render", [](eng::Scene& s) { s.addSystem<eng::RenderSystem>(s); });
    engine.loadSceneNow("render");
    eng::Entity* cam = scene().createEntity("camera");
    camera = cam->addComponent<eng::Camera2D>();
    camera->backgroundColor = {0.2f, 0.2f, 0.2f, 1};
    scene().awaken(cam);
  }
  void TearDown() override {
    engine.loadSceneNow("render");  // drop the scene's entities before the renderer goes
    renderer.reset();
  }

  eng::Scene& scene() { return *engine.scene(); }

  eng::SpriteRenderer* sprite(const std::string& name, eng::Vec3 pos, eng::Entity* parent = nullptr) {
    eng::Entity* e = scene().createEntity(name, parent);
    e->setLocalPosition(pos);
    auto* r = e->addComponent<eng::SpriteRenderer>(name);
    scene().awaken(e);
    return r;
  }

  // Draws the scene once (at `alpha` between the last two physics steps) and reads the saved
  // screenshot back.
  Picture shot(double alpha = 1.0) {
    scene().render(alpha);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(getpid()) + ".png"))
            .string();
    EXPECT_TRUE(renderer->saveScreenshot(path));
    Picture p = Picture::load(path);
    std::filesystem::remove(path);
    return p;
  }
};
