#pragma once
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"

namespace eng {

// Draws one sprite through an entity's transform: its pivot at the transform's origin, mirrored
// (flip or negative scale, a facing of 180 degrees) about the pivot, spun about it.
class SpriteDrawer {
 public:
  static void draw(const DrawContext& ctx, const Sprite& sprite, const Affine2& transform, bool flipX,
                   bool flipY, Color color);
};

}  // namespace eng
