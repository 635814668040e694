#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace eng {

Letterbox Letterbox::fit(int outputW, int outputH, int logicalW, int logicalH) {
  Letterbox b;
  if (outputW <= 0 || outputH <= 0 || logicalW <= 0 || logicalH <= 0) return b;
  const float sx = static_cast<float>(outputW) / static_cast<float>(logicalW);
  const float sy = static_cast<float>(outputH) / static_cast<float>(logicalH);
  b.scale = std::min(sx, sy);
  // The limiting side fills the output exactly; the other is rounded and centred.
  b.w = sx <= sy ? outputW : std::min(outputW, static_cast<int>(std::lround(logicalW * b.scale)));
  b.h = sy <= sx ? outputH : std::min(outputH, static_cast<int>(std::lround(logicalH * b.scale)));
  b.x = (outputW - b.w) / 2;
  b.y = (outputH - b.h) / 2;
  return b;
}

Vec2 Letterbox::toLogical(Vec2 output) const {
  if (scale <= 0) return output;
  return {(output.x - static_cast<float>(x)) / scale, (output.y - static_cast<float>(y)) / scale};
}

Vec2 Letterbox::toOutput(Vec2 logical) const {
  return {logical.x * scale + static_cast<float>(x), logical.y * scale + static_cast<float>(y)};
}

}  // namespace eng
