/*
 * Pins down how a fixed 774 x 448 canvas is scaled into an output of another size, and how points
 * are converted between the two. The expected numbers come from one scale for both axes, the
 * smaller of the two size ratios, with the leftover split into bars.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Letterbox.h"

namespace {

TEST(Letterbox, FitsTheLogicalCanvasCentredWithBars) {
  struct Case {
    int outW, outH;
    int x, y, w, h;
  } cases[] = {
      {774, 448, 0, 0, 774, 448},       // exact
      {1548, 896, 0, 0, 1548, 896},     // exact double (HiDPI of the default window)
      {1920, 1080, 27, 0, 1866, 1080},  // wider: bars left and right
      {1080, 1920, 0, 647, 1080, 625},  // portrait phone: bars top and bottom
      {800, 448, 13, 0, 774, 448},      // a little wider
      {774, 600, 0, 76, 774, 448},      // a little taller
      {387, 224, 0, 0, 387, 224},       // half size
  };
  // For 1920 x 1080 the ratios are 2.48 and 2.41; the smaller gives a width of 1866 and bars of
  // (1920 - 1866) / 2 = 27.
  for (const Case& c : cases) {
    eng::Letterbox b = eng::Letterbox::fit(c.outW, c.outH, 774, 448);
    EXPECT_EQ(b.x, c.x) << c.outW << "x" << c.outH;
    EXPECT_EQ(b.y, c.y) << c.outW << "x" << c.outH;
    EXPECT_EQ(b.w, c.w) << c.outW << "x" << c.outH;
    EXPECT_EQ(b.h, c.h) << c.outW << "x" << c.outH;
  }
}

TEST(Letterbox, MapsOutputPointsToCanvasPixelsAndBack) {
  eng::Letterbox b = eng::Letterbox::fit(1920, 1080, 774, 448);
  const eng::Vec2 corner = b.toLogical({27, 0});
  EXPECT_NEAR(corner.x, 0, 1e-3);
  EXPECT_NEAR(corner.y, 0, 1e-3);
  const eng::Vec2 far = b.toLogical({1920 - 27, 1079});
  EXPECT_NEAR(far.x, 774, 1.0);
  EXPECT_NEAR(far.y, 448, 1.0);
  // Points on a bar are not clamped: (10 - 27) / 2.41 is about -7.
  EXPECT_LT(b.toLogical({10, 500}).x, 0) << "a point on the left bar lies left of the canvas";
  const eng::Vec2 back = b.toOutput(b.toLogical({700, 300}));
  EXPECT_NEAR(back.x, 700, 1e-3);
  EXPECT_NEAR(back.y, 300, 1e-3);
}

TEST(Letterbox, DegenerateOutputGivesAnEmptyBoxWithoutDividingByZero) {
  eng::Letterbox b = eng::Letterbox::fit(0, 0, 774, 448);
  EXPECT_EQ(b.w, 0);
  EXPECT_EQ(b.h, 0);
  const eng::Vec2 p = b.toLogical({5, 5});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
