#include "tools/art/Icon.h"

#include <algorithm>
#include <string>

namespace artc {

namespace {

struct Box {
  int x0, y0, x1, y1;  // x1, y1 one past the last drawn pixel
};

Box drawnBox(const Image& img) {
  Box b{img.w, img.h, 0, 0};
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x)
      if (img.at(x, y).a != 0) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x + 1);
        b.y1 = std::max(b.y1, y + 1);
      }
  return b;
}

}  // namespace

Image iconOf(const Image& sprite, int size) {
  if (size < 1) throw ArtError("icon size must be at least 1, not " + std::to_string(size));
  const Box b = drawnBox(sprite);
  if (b.x1 <= b.x0 || b.y1 <= b.y0) throw ArtError("the icon's sprite has no drawn pixel");
  const int w = b.x1 - b.x0, h = b.y1 - b.y0, side = std::max(w, h);
  // Output pixels per source pixel, as a fraction num/den: whole when it fits, else shrinking.
  const int num = side <= size ? size / side : size;
  const int den = side <= size ? 1 : side;
  const int outW = std::max(1, w * num / den), outH = std::max(1, h * num / den);
  Image icon(size, size);
  const int ox = (size - outW) / 2, oy = (size - outH) / 2;
  for (int y = 0; y < outH; ++y)
    for (int x = 0; x < outW; ++x)
      icon.at(ox + x, oy + y) = sprite.at(b.x0 + x * den / num, b.y0 + y * den / num);
  return icon;
}

}  // namespace artc
