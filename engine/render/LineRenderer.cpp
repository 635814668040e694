#include "engine/render/LineRenderer.h"

#include <SDL.h>

#include "engine/core/Entity.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); }

}  // namespace

void LineRenderer::draw(const DrawContext& ctx) {
  if (width <= 0 || color_.a <= 0) return;
  Vec2 a = start, b = end;
  if (!useWorldSpace) {
    const Affine2 t = ctx.transformOf(entity());
    a = t.apply(a);
    b = t.apply(b);
  }
  const Vec2 d = b - a;
  const float len = d.length();
  if (len <= 0) return;
  const Vec2 n{-d.y / len * width * 0.5f, d.x / len * width * 0.5f};
  const SDL_Color c{channel(color_.r), channel(color_.g), channel(color_.b), channel(color_.a)};
  const Vec2 corners[4] = {a + n, b + n, b - n, a - n};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = ctx.view.toScreen(corners[i]);
    v[i] = {{p.x, p.y}, c, {0, 0}};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(ctx.renderer.sdl(), nullptr, v, 4, indices, 6);
}

}  // namespace eng
