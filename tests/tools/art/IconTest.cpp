/*
 * Checks how a sprite becomes a square icon: the drawn part is cut out, enlarged by a whole factor
 * and centred. figure() supplies a sprite with clear margins, and drawn() measures which pixels of
 * the result are covered, so size and position are tested without comparing whole pictures.
 */
#include <gtest/gtest.h>

#include "tools/art/Icon.h"

using namespace artc;

namespace {

// A 16x16 sprite with a 3x5 drawn figure at (4, 2): red on top, blue below.
Image figure() {
  Image img(16, 16);
  for (int y = 2; y < 7; ++y)
    for (int x = 4; x < 7; ++x) img.at(x, y) = y < 4 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
  return img;
}

struct Bounds {
  // These start values mean "nothing drawn": x1 stays -1 until a pixel with some alpha is found.
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};
Bounds drawn(const Image& img) {
  Bounds b;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x)
      if (img.at(x, y).a) {
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x),
        b.y1 = std::max(b.y1, y);
      }
  return b;
}

}  // namespace

TEST(Icon, ScalesTheDrawnFigureByWholeStepsAndCentresIt) {
  struct Case {
    int size, scale;
  };
  // The height of 5 decides the factor, rounded down: 16 / 5 gives 3 and 256 / 5 gives 51. Using
  // the full 16-pixel sprite instead would give just 1 at size 16.
  for (const Case c : {Case{16, 3}, Case{32, 6}, Case{48, 9}, Case{256, 51}}) {
    const Image icon = iconOf(figure(), c.size);
    ASSERT_EQ(icon.w, c.size);
    ASSERT_EQ(icon.h, c.size);
    const Bounds b = drawn(icon);
    EXPECT_EQ(b.y1 - b.y0 + 1, 5 * c.scale) << c.size;
    EXPECT_EQ(b.x1 - b.x0 + 1, 3 * c.scale) << c.size;
    // Centred to within a pixel, the colours kept in place (red head, blue body).
    EXPECT_LE(std::abs(b.x0 - (c.size - 1 - b.x1)), 1) << c.size;
    EXPECT_LE(std::abs(b.y0 - (c.size - 1 - b.y1)), 1) << c.size;
    EXPECT_EQ(icon.at(b.x0, b.y0).r, 255) << c.size;
    EXPECT_EQ(icon.at(b.x0, b.y1).b, 255) << c.size;
  }
}

TEST(Icon, ASquareSmallerThanTheFigureStillGetsAPicture) {
  // 2 / 5 rounds down to 0, so whole steps alone would leave the icon blank.
  const Image icon = iconOf(figure(), 2);
  EXPECT_EQ(icon.w, 2);
  EXPECT_GT(drawn(icon).x1, -1);
}

TEST(Icon, RefusesAnEmptySpriteOrSize) {
  EXPECT_THROW(iconOf(Image(8, 8), 16), ArtError);
  EXPECT_THROW(iconOf(figure(), 0), ArtError);
}
