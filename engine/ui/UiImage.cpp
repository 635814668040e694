#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

namespace eng {

Color UiImage::drawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

void UiImage::setFillAmount(float f) { fill_ = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f); }

}  // namespace eng
