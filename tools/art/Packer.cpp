/*
 * Places rectangles in square atlases, tracking for each atlas a skyline: the lower edge of what
 * is already placed. pack() visits the rectangles from tallest to shortest and asks each open
 * atlas in turn for a spot with find(), then records the box with add(). Positions go straight
 * into the caller's rectangles, while the used extent of each atlas grows alongside.
 */
#include "tools/art/Packer.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "tools/art/Image.h"

namespace artc {
namespace {

struct Node {
  int x, y, w;  // a segment of the skyline: free space starts at row y over [x, x + w)
};

// The nodes run left to right without gaps from column pad to size_. find() relies on that order,
// and add() restores it.
class Skyline {
 public:
  Skyline(int size, int pad) : size_(size) { nodes_.push_back({pad, pad, size - pad}); }

  // Finds the lowest spot for a w x h box (padding already included); false when none.
  bool find(int w, int h, int& outX, int& outY, std::size_t& outIndex) const {
    int bestBottom = size_ + 1, bestX = size_ + 1;
    bool found = false;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      const int x = nodes_[i].x;
      if (x + w > size_) break;
      // A box may span several segments and must clear them all, so it starts at the largest y
      // among them.
      int y = 0, covered = 0;
      for (std::size_t j = i; j < nodes_.size() && covered < w; ++j) {
        y = std::max(y, nodes_[j].y);
        covered += nodes_[j].w;
      }
      if (covered < w || y + h > size_) continue;
      if (y + h < bestBottom || (y + h == bestBottom && x < bestX)) {
        bestBottom = y + h;
        bestX = x;
        outX = x;
        outY = y;
        outIndex = i;
        found = true;
      }
    }
    return found;
  }

  // Takes the spot find() returned, with index naming the node that starts at x. With size 64 and
  // pad 1, a 10x5 box turns {1, 1, 63} into {11, 1, 53} preceded by {1, 6, 10}.
  void add(std::size_t index, int x, int y, int w, int h) {
    nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(index), Node{x, y + h, w});
    // Trim or drop the segments now hidden under the new one.
    for (std::size_t i = index + 1; i < nodes_.size();) {
      Node& n = nodes_[i];
      const int end = x + w;
      if (n.x >= end) break;
      const int shrink = end - n.x;
      if (shrink >= n.w) {
        nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      n.x += shrink;
      n.w -= shrink;
      break;
    }
    for (std::size_t i = 0; i + 1 < nodes_.size();) {
      if (nodes_[i].y == nodes_[i + 1].y) {
        nodes_[i].w += nodes_[i + 1].w;
        nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(i + 1));
      } else {
        ++i;
      }
    }
  }

 private:
  int size_;
  std::vector<Node> nodes_;
};

}  // namespace

std::vector<AtlasSize> pack(std::vector<PackRect>& rects, int maxSize, int padding) {
  std::vector<std::size_t> order(rects.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorting indices keeps rects in the caller's order, and the stable sort makes equal sizes land
  // in a repeatable order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (rects[a].h != rects[b].h) return rects[a].h > rects[b].h;
    return rects[a].w > rects[b].w;
  });
  std::vector<Skyline> sky;
  std::vector<AtlasSize> sizes;
  for (std::size_t idx : order) {
    PackRect& r = rects[idx];
    if (r.w <= 0 || r.h <= 0) throw ArtError("cannot pack an empty picture");
    // Each box carries its padding on the right and below; the gap at the left and top comes from
    // the skyline's starting corner. With maxSize 64 and padding 1, the widest picture that fits
    // is 62.
    const int w = r.w + padding, h = r.h + padding;
    if (w + padding > maxSize || h + padding > maxSize)
      throw ArtError("a picture of " + std::to_string(r.w) + "x" + std::to_string(r.h) +
                     " does not fit an atlas of " + std::to_string(maxSize) + "x" + std::to_string(maxSize));
    bool placed = false;
    for (std::size_t a = 0; a <= sky.size() && !placed; ++a) {
      if (a == sky.size()) {
        sky.emplace_back(maxSize, padding);
        sizes.push_back({});
      }
      int x = 0, y = 0;
      std::size_t node = 0;
      if (!sky[a].find(w, h, x, y, node)) continue;
      sky[a].add(node, x, y, w, h);
      r.x = x;
      r.y = y;
      r.atlas = static_cast<int>(a);
      sizes[a].w = std::max(sizes[a].w, x + w);
      sizes[a].h = std::max(sizes[a].h, y + h);
      placed = true;
    }
  }
  // Trimmed to the contents (their sizes already hold the padding): texture memory is what counts.
  for (auto& s : sizes) {
    s.w = std::min(maxSize, s.w);
    s.h = std::min(maxSize, s.h);
  }
  return sizes;
}

}  // namespace artc
