#pragma once
#include <SDL.h>

#include <string>

#include "engine/core/Math.h"

namespace eng {

// One picture inside an atlas texture. The pivot is normalised from the bottom-left corner and is
// where the owning entity's position lands.
struct Sprite {
  std::string name;
  SDL_Texture* texture = nullptr;  // null when no renderer exists (logic-only runs)
  SDL_Rect rect{};                 // pixels in the texture, y from the top
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 32;

  // Size in world units.
  Vec2 size() const {
    return {static_cast<float>(rect.w) / pixelsPerUnit, static_cast<float>(rect.h) / pixelsPerUnit};
  }
};

}  // namespace eng
