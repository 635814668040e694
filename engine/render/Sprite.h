#pragma once
#include <SDL.h>

#include <string>

#include "engine/core/Math.h"

namespace eng {

// One picture inside an atlas texture. The pivot is normalised from the bottom-left corner and is
// where the owning entity's position lands.
struct Sprite {
  std::string name;
  // Null when no renderer exists (logic-only runs) and, for an atlas sprite, until its page is
  // loaded: draw with picture().
  SDL_Texture* texture = nullptr;
  int page = -1;    // the atlas page it is cut from; -1 for a picture of its own (a text)
  SDL_Rect rect{};  // pixels in the texture, y from the top
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 32;

  // The texture to draw from; an atlas sprite's page is loaded the first time it is drawn.
  SDL_Texture* picture() const;

  // Size in world units.
  Vec2 size() const {
    return {static_cast<float>(rect.w) / pixelsPerUnit, static_cast<float>(rect.h) / pixelsPerUnit};
  }
};

}  // namespace eng
