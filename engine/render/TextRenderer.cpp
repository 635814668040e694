/*
 * Renders the text into a cached TextImage and draws that as a temporary sprite, leaving
 * placement, rotation and culling to SpriteDrawer. Both size and draw refresh the image first, so
 * changes to the public fields show without another call.
 */
#include "engine/render/TextRenderer.h"

#include "engine/core/Entity.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"

namespace eng {

bool TextRenderer::refresh() {
  Font* f = fontFile.empty() ? Font::get(fontSize) : Font::get(fontFile, fontSize);
  return image_.update(f, text, wrapWidth, align);
}

Vec2 TextRenderer::size() {
  if (!refresh() || pixelsPerUnit <= 0) return {0, 0};
  return {static_cast<float>(image_.width()) / pixelsPerUnit,
          static_cast<float>(image_.height()) / pixelsPerUnit};
}

void TextRenderer::draw(const DrawContext& ctx) {
  if (pixelsPerUnit <= 0 || !refresh()) return;
  Sprite s;
  s.texture = image_.texture();
  s.rect = {0, 0, image_.width(), image_.height()};
  s.pivot = pivot;
  s.pixelsPerUnit = pixelsPerUnit;
  SpriteDrawer::draw(ctx, s, ctx.transformOf(entity()), false, false, color_);
}

}  // namespace eng
