#pragma once
#include <SDL.h>

#include <string>

#include "engine/render/TextAlign.h"

namespace eng {

class Font;

// A text rendered into a texture, redone only when the text, font or wrap width changes. Safe to
// outlive the renderer (its texture is then dropped, never freed twice).
class TextImage {
 public:
  TextImage() = default;
  ~TextImage();
  TextImage(const TextImage&) = delete;
  TextImage& operator=(const TextImage&) = delete;

  // Brings the picture up to date; false when there is nothing to draw.
  bool update(Font* font, const std::string& text, int wrapWidth = 0, TextAlign align = TextAlign::Left);
  SDL_Texture* texture() const { return texture_; }
  int width() const { return w_; }
  int height() const { return h_; }

 private:
  SDL_Texture* texture_ = nullptr;
  unsigned generation_ = 0;
  int w_ = 0, h_ = 0;
  Font* font_ = nullptr;
  std::string text_;
  int wrap_ = 0;
  TextAlign align_ = TextAlign::Left;
  void release();
};

}  // namespace eng
