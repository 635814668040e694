#pragma once
#include <string>
#include <vector>

namespace game {

// One look of an animation: its frames in order, by sprite name in the atlas.
// Frame fields hold one of these per look (index 0 normal, 1 powered).
class ArraySprite2D {
 public:
  std::vector<std::string> array;
};

using FrameSet = std::vector<ArraySprite2D>;

}  // namespace game
