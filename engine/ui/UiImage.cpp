/*
 * Works out an image's drawn colour, its size from the sprite's pixels, and its fill fraction.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace eng {

Color UiImage::drawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

bool UiImage::setNativeSize() {
  const Sprite* s = sprite_.empty() ? nullptr : SpriteAtlas::instance().find(sprite_);
  UiRect* r = entity().getComponent<UiRect>();
  const UiSystem* ui = UiSystem::of(scene());
  if (!s || !r || !ui) return false;
  // At 2 renderer pixels per canvas unit, a 64 x 32 sprite gives a 32 x 16 size.
  const float k = ui->pixelsPerCanvasUnit();
  r->size = {static_cast<float>(s->rect.w) / k, static_cast<float>(s->rect.h) / k};
  return true;
}

// NaN is caught first because clamp would let it through.
void UiImage::setFillAmount(float f) { fill_ = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f); }

}  // namespace eng
