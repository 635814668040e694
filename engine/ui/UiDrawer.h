#pragma once
#include <SDL.h>

#include <vector>

#include "engine/ui/UiTree.h"

namespace eng {

class Font;
class Renderer;
class UiCanvas;
class UiImage;
class UiText;

// Draws laid-out interface elements onto the renderer's canvas, in their order, each cut to its
// clip box. `logical` is the interface canvas mapped onto the renderer's logical pixels.
class UiDrawer {
 public:
  static void draw(Renderer& renderer, const std::vector<UiElement>& elements, const UiCanvas& logical);
  // Where a canvas box lands in logical pixels (y down).
  static SDL_FRect toPixels(const UiBox& box, const UiCanvas& logical);
  // Where the text's picture lands in logical pixels; false when there is nothing to draw.
  static bool textRect(UiText& text, const UiElement& el, const UiCanvas& logical, SDL_FRect& dst);

 private:
  // The text's font at the size the canvas scale gives, smaller where it must shrink to fit.
  static Font* fontFor(const UiText& text, const UiElement& el, const UiCanvas& logical);
  // An image, filled plainly or radially.
  static void drawPicture(Renderer& renderer, const UiImage& image, const UiElement& el,
                          const UiCanvas& logical);
  static void drawImage(Renderer& renderer, const UiImage& image, const UiElement& el,
                        const UiCanvas& logical);
  static void drawText(Renderer& renderer, UiText& text, const UiElement& el, const UiCanvas& logical);
  static void drawRadial(Renderer& renderer, const UiImage& image, const UiElement& el,
                         const UiCanvas& logical);
};

}  // namespace eng
