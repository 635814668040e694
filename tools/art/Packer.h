#pragma once
#include <vector>

namespace artc {

struct PackRect {
  int w = 0, h = 0;  // size of the picture itself
  int x = 0, y = 0;  // top-left corner in its atlas, set by pack()
  int atlas = -1;    // atlas index, set by pack()
};

struct AtlasSize {
  int w = 0, h = 0;
};

// Skyline packer: places every rectangle, tallest first, at the lowest (then leftmost) spot of the
// first atlas that has room, opening a new atlas when none does. `padding` empty pixels separate
// rectangles from each other and from the atlas edges. Atlases are at most maxSize square; each is
// trimmed to its contents (and the padding around them). Throws ArtError for a rectangle that
// cannot fit even an empty atlas.
std::vector<AtlasSize> pack(std::vector<PackRect>& rects, int maxSize, int padding);

}  // namespace artc
