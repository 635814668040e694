#pragma once
#include "engine/core/Math.h"

namespace eng {

// Where a fixed-size logical picture lands inside an output of another shape: as large as fits,
// centred, keeping its aspect; the bars around it stay black.
struct Letterbox {
  int x = 0, y = 0, w = 0, h = 0;  // output pixels
  float scale = 1;                 // output pixels per logical pixel

  static Letterbox fit(int outputW, int outputH, int logicalW, int logicalH);
  // Output pixel -> logical pixel (may lie outside the picture when the point is on a bar).
  Vec2 toLogical(Vec2 output) const;
  Vec2 toOutput(Vec2 logical) const;
};

}  // namespace eng
