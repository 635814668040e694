/*
 * Paints a laid-out element list in order, so later elements cover earlier ones. Each element gets
 * its clip set first, then its image and text are drawn through the plain, radial or text path.
 * All paths place their output with toPixels, which turns y-up canvas boxes into y-down whole
 * pixels. Text is rasterised at the canvas scale before it is placed.
 */
#include "engine/ui/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Entity.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/RadialFill.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace eng {

namespace {

// An element without a clip carries a box reaching towards the lowest float; half of that is the
// threshold, so the test needs no exact match.
bool unbounded(const UiBox& b) { return b.min.x <= -std::numeric_limits<float>::max() / 2; }

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255)); }

// Sets the clip of an element; false when nothing of it can show.
bool applyClip(SDL_Renderer* r, const UiElement& el, const UiCanvas& logical) {
  if (unbounded(el.clip)) {
    SDL_RenderSetClipRect(r, nullptr);
    return true;
  }
  // The element's box only decides whether to draw at all. The clip set below is the full clip
  // box, so a spinning image or overflowing text may still show outside its own box.
  const UiBox visible = el.clip.intersect(el.box);
  if (visible.empty()) return false;
  const SDL_FRect f = UiDrawer::toPixels(el.clip, logical);
  const int x0 = static_cast<int>(std::floor(f.x)), y0 = static_cast<int>(std::floor(f.y));
  const SDL_Rect rect{x0, y0, static_cast<int>(std::ceil(f.x + f.w)) - x0,
                      static_cast<int>(std::ceil(f.y + f.h)) - y0};
  SDL_RenderSetClipRect(r, &rect);
  return true;
}

}  // namespace

SDL_FRect UiDrawer::toPixels(const UiBox& box, const UiCanvas& logical) {
  // Both edges rounded to whole pixels: boxes laid edge to edge share their edge, and a box that
  // spans the canvas covers its last row and column too.
  const Vec2 topLeft = logical.canvasToScreen({box.min.x, box.max.y});
  const Vec2 bottomRight = logical.canvasToScreen({box.max.x, box.min.y});
  // At scale 1.2, x spans 0..3 and 3..5 become 0..4 and 4..6: widths may round unevenly, but no
  // gap opens.
  const float x0 = std::round(topLeft.x), y0 = std::round(topLeft.y);
  return {x0, y0, std::round(bottomRight.x) - x0, std::round(bottomRight.y) - y0};
}

void UiDrawer::draw(Renderer& renderer, const std::vector<UiElement>& elements, const UiCanvas& logical) {
  SDL_Renderer* r = renderer.sdl();
  // Governs untextured drawing; textures carry their own blend mode.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  for (const UiElement& el : elements) {
    if (el.box.empty() || !applyClip(r, el, logical)) continue;
    if (el.otherParts) {
      // Here every enabled image and text of the entity is drawn in component order, instead of
      // the single pair the element holds.
      for (auto& c : el.rect->entity().components()) {
        if (!c->enabled()) continue;
        if (auto* img = dynamic_cast<UiImage*>(c.get()))
          drawPicture(renderer, *img, el, logical);
        else if (auto* txt = dynamic_cast<UiText*>(c.get()))
          drawText(renderer, *txt, el, logical);
      }
      continue;
    }
    const bool image = el.image && el.image->enabled(), text = el.text && el.text->enabled();
    if (text && el.textFirst) drawText(renderer, *el.text, el, logical);
    if (image) drawPicture(renderer, *el.image, el, logical);
    if (text && !el.textFirst) drawText(renderer, *el.text, el, logical);
  }
  // Clipping is renderer state, so the last element's clip would otherwise cut whatever is drawn
  // next.
  SDL_RenderSetClipRect(r, nullptr);
}

void UiDrawer::drawPicture(Renderer& renderer, const UiImage& image, const UiElement& el,
                           const UiCanvas& logical) {
  if (image.fillMethod == UiImage::FillMethod::Radial360)
    drawRadial(renderer, image, el, logical);
  else
    drawImage(renderer, image, el, logical);
}

void UiDrawer::drawImage(Renderer& renderer, const UiImage& image, const UiElement& el,
                         const UiCanvas& logical) {
  const Color color = image.drawColor();
  if (color.a <= 0) return;
  const SDL_FRect dst = toPixels(el.box, logical);
  const std::string& name = image.shownSprite();
  const Sprite* sprite = name.empty() ? nullptr : SpriteAtlas::instance().find(name);
  if (!sprite) {
    // Without a sprite name the image is a plain coloured box.
    if (name.empty()) renderer.fillRect(dst, color);
    return;  // a missing sprite draws nothing (the atlas logged it)
  }
  int flip = SDL_FLIP_NONE;
  // The box reaching this point has positive size, so mirroring survives only in the sign of the
  // scale.
  if (el.layout.scale.x < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (el.layout.scale.y < 0) flip |= SDL_FLIP_VERTICAL;
  // Spins about the pivot; y is down on the canvas, so a positive (counter-clockwise) spin is negated.
  const double angle = -el.rect->entity().rotation().z;
  const UiRect& rect = *el.rect;
  // SDL measures the centre from the top-left of the target: pivot (0.5, 0) on 40 x 20 pixels
  // gives (20, 20), the middle of the bottom edge.
  const SDL_FPoint center{rect.pivot.x * dst.w, (1 - rect.pivot.y) * dst.h};
  renderer.drawTexture(sprite->picture(), sprite->rect, dst, color, angle, &center,
                       static_cast<SDL_RendererFlip>(flip));
}

namespace {

TextAlign lineAlign(UiText::Align a) {
  return a == UiText::Align::Start ? TextAlign::Left
         : a == UiText::Align::End ? TextAlign::Right
                                   : TextAlign::Center;
}

// Where a span of `size` starts inside [start, start + room] (screen y grows downwards, so the
// vertical Start, the bottom, is the far end there).
float placed(UiText::Align a, float start, float room, float size, bool downwards) {
  // With room 100 and size 30, vertical Start lands 70 down from the top, horizontal Start at 0.
  const UiText::Align nearEnd = downwards ? UiText::Align::End : UiText::Align::Start;
  if (a == UiText::Align::Center) return start + (room - size) * 0.5f;
  return a == nearEnd ? start : start + room - size;
}

}  // namespace

Font* UiDrawer::fontFor(const UiText& text, const UiElement& el, const UiCanvas& logical) {
  const float k = logical.scaleFactor();
  // Glyphs are rasterised at output size: font size 20 at scale 1.5 asks for 30 pixels.
  int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * k)));
  auto open = [&](int size) { return text.font.empty() ? Font::get(size) : Font::get(text.font, size); };
  Font* font = open(pixelSize);
  // Wrapped text keeps its full size, even with shrinkToFit set.
  if (!font || !text.shrinkToFit || text.wrap) return font;
  const float roomW = el.layout.local.width() * k, roomH = el.layout.local.height() * k;
  // Text size is nearly proportional to the pixel size: a few steps find the largest that fits.
  for (int step = 0; step < 4 && pixelSize > 1; ++step) {
    const Vec2 size = font->measure(text.text);
    if (size.x <= roomW && size.y <= roomH) break;
    const float fit = std::min(roomW / std::max(size.x, 1.0f), roomH / std::max(size.y, 1.0f));
    // A 40 pixel font measuring 300 in a room of 200 drops to 26. Taking at least one off
    // guarantees progress when rounding would keep the size; after four steps the text may still
    // be slightly too large.
    pixelSize = std::max(1, std::min(pixelSize - 1, static_cast<int>(std::floor(pixelSize * fit))));
    // If a size can't be opened, the last working font stays in use.
    if (Font* smaller = open(pixelSize)) font = smaller;
  }
  return font;
}

// Also refreshes the picture cached in the text, so drawText must call this before reading its
// size or texture. `dst` is left unset on false.
bool UiDrawer::textRect(UiText& text, const UiElement& el, const UiCanvas& logical, SDL_FRect& dst) {
  if (text.text.empty()) return false;
  Font* font = fontFor(text, el, logical);
  const float k = logical.scaleFactor();
  // Zero turns wrapping off, so a box narrower than a pixel is held at 1 to keep it on.
  const int wrap = text.wrap ? std::max(1, static_cast<int>(el.layout.local.width() * k)) : 0;
  if (!font || !text.image_.update(font, text.text, wrap, lineAlign(text.horizontal))) return false;
  const SDL_FRect box = toPixels(el.box, logical);
  // The picture is made at the unscaled size and stretched here; a negative scale doesn't mirror
  // text.
  const float w = static_cast<float>(text.image_.width()) * std::fabs(el.layout.scale.x);
  const float h = static_cast<float>(text.image_.height()) * std::fabs(el.layout.scale.y);
  // Whole pixels keep the glyphs crisp.
  dst = {std::round(placed(text.horizontal, box.x, box.w, w, false)),
         std::round(placed(text.vertical, box.y, box.h, h, true)), w, h};
  return true;
}

void UiDrawer::drawText(Renderer& renderer, UiText& text, const UiElement& el, const UiCanvas& logical) {
  const Color color = text.color();
  SDL_FRect dst;
  if (color.a <= 0 || !textRect(text, el, logical, dst)) return;
  const SDL_Rect src{0, 0, text.image_.width(), text.image_.height()};
  renderer.drawTexture(text.image_.texture(), src, dst, color);
}

void UiDrawer::drawRadial(Renderer& renderer, const UiImage& image, const UiElement& el,
                          const UiCanvas& logical) {
  const Color color = image.drawColor();
  const std::vector<Vec2> fan = RadialFill::fan(image.fillAmount(), image.fillOrigin, image.fillClockwise);
  // A fill too small to see yields an empty fan, and fewer than three points make no triangle.
  if (color.a <= 0 || fan.size() < 3) return;
  const std::string& name = image.shownSprite();
  const Sprite* sprite = name.empty() ? nullptr : SpriteAtlas::instance().find(name);
  SDL_Texture* texture = sprite ? sprite->picture() : nullptr;
  // A named sprite that can't be found draws nothing; only an empty name falls through to a flat
  // colour.
  if (!name.empty() && !texture) return;
  int tw = 1, th = 1;
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);

  const SDL_FRect dst = toPixels(el.box, logical);
  const SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  std::vector<SDL_Vertex> verts;
  verts.reserve(fan.size());
  for (Vec2 f : fan) {
    SDL_Vertex v{};
    v.position = {dst.x + f.x * dst.w, dst.y + (1 - f.y) * dst.h};
    v.color = c;
    if (sprite) {
      // Texture coordinates are fractions of the whole texture, not of the sprite: halfway across
      // a sprite at x 64, width 32, in a 256 wide texture is 80 / 256 = 0.3125.
      v.tex_coord = {(static_cast<float>(sprite->rect.x) + f.x * static_cast<float>(sprite->rect.w)) /
                         static_cast<float>(tw),
                     (static_cast<float>(sprite->rect.y) + (1 - f.y) * static_cast<float>(sprite->rect.h)) /
                         static_cast<float>(th)};
    }
    verts.push_back(v);
  }
  std::vector<int> indices;
  // Each triangle joins the centre to two neighbouring rim points, so five points give (0,1,2),
  // (0,2,3) and (0,3,4).
  for (size_t i = 1; i + 1 < verts.size(); ++i) {
    indices.push_back(0);
    indices.push_back(static_cast<int>(i));
    indices.push_back(static_cast<int>(i + 1));
  }
  SDL_RenderGeometry(renderer.sdl(), texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

}  // namespace eng
