#include "engine/render/SpriteDrawer.h"

#include <cmath>

#include "engine/render/Renderer.h"

namespace eng {

void SpriteDrawer::draw(const DrawContext& ctx, const Sprite& sprite, const Affine2& transform, bool flipX,
                        bool flipY, Color color) {
  if (!sprite.texture && sprite.page < 0) return;
  Vec2 ax = transform.ax;
  const Vec2 ay = transform.ay;
  // A mirroring transform is drawn as a horizontal flip plus a rotation.
  const bool mirrored = transform.determinant() < 0;
  if (mirrored) ax = ax * -1.0f;
  const bool fx = flipX != mirrored;
  const bool fy = flipY;
  const float sx = ax.length(), sy = ay.length();
  if (sx <= 0 || sy <= 0) return;
  const Vec2 size = sprite.size();
  const float w = size.x * sx * ctx.view.pixelsPerUnitX();
  const float h = size.y * sy * ctx.view.pixelsPerUnitY();
  const Vec2 p = ctx.view.toScreen(transform.origin);
  // Offset of the pivot inside the unrotated picture, measured from its top-left corner.
  const float cx = (fx ? 1 - sprite.pivot.x : sprite.pivot.x) * w;
  const float cy = (fy ? sprite.pivot.y : 1 - sprite.pivot.y) * h;
  const double angle = -std::atan2(ax.y, ax.x) / kDegToRad;  // canvas angles turn clockwise
  const float reach = w + h;                                 // bounds the rotated picture around the pivot
  if (p.x + reach < 0 || p.y + reach < 0 || p.x - reach > static_cast<float>(ctx.view.pixelWidth) ||
      p.y - reach > static_cast<float>(ctx.view.pixelHeight))
    return;
  // Whole canvas pixels, so that pixel art never shimmers between neighbouring columns. Both edges
  // are rounded (not the width), so sprites laid edge to edge share their edge: no one-pixel gaps.
  const float left = std::round(p.x - cx), top = std::round(p.y - cy);
  const SDL_FRect dst{left, top, std::round(p.x - cx + w) - left, std::round(p.y - cy + h) - top};
  const SDL_FPoint center{cx, cy};
  const int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
  const double snapped = std::fabs(angle) < 1e-4 ? 0.0 : angle;
  // Only now, once it is known to be on screen: the first draw loads the sprite's atlas page.
  SDL_Texture* texture = sprite.picture();
  if (!texture) return;
  ctx.renderer.drawTexture(texture, sprite.rect, dst, color, snapped, &center,
                           static_cast<SDL_RendererFlip>(flip));
}

}  // namespace eng
