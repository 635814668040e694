#pragma once
#include <vector>

#include "engine/ui/UiTree.h"

namespace eng {

class Renderer;
class UiCanvas;
class UiImage;
class UiText;

// Draws laid-out interface elements onto the renderer's canvas, in their order, each cut to its
// clip box. `logical` is the interface canvas mapped onto the renderer's logical pixels.
class UiDrawer {
 public:
  static void draw(Renderer& renderer, const std::vector<UiElement>& elements, const UiCanvas& logical);

 private:
  static void drawImage(Renderer& renderer, const UiImage& image, const UiElement& el,
                        const UiCanvas& logical);
  static void drawText(Renderer& renderer, UiText& text, const UiElement& el, const UiCanvas& logical);
  static void drawRadial(Renderer& renderer, const UiImage& image, const UiElement& el,
                         const UiCanvas& logical);
};

}  // namespace eng
