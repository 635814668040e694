/*
 * Holds a pointer to a sprite found by name in the shared atlas and hands it to SpriteDrawer with
 * the entity's transform, the flips and the colour.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteDrawer.h"

namespace eng {

void SpriteRenderer::setSprite(const std::string& name) { sprite_ = SpriteAtlas::instance().find(name); }

Vec2 SpriteRenderer::size() const {
  if (!sprite_) return {0, 0};
  const Vec3 s = entity().lossyScale();
  const Vec2 base = sprite_->size();
  // Absolute values keep the size from turning negative under a mirroring scale.
  return {base.x * std::fabs(s.x), base.y * std::fabs(s.y)};
}

void SpriteRenderer::draw(const DrawContext& ctx) {
  if (!sprite_) return;
  SpriteDrawer::draw(ctx, *sprite_, ctx.transformOf(entity()), flipX, flipY, color_);
}

}  // namespace eng
