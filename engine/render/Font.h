#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/render/TextAlign.h"

namespace eng {

// A TrueType font at one pixel size, opened once and shared. Text is rendered white so that one
// picture can be drawn in any colour.
class Font {
 public:
  // The font file used when none is named (the app sets it at start-up).
  static void setDefaultFile(const std::string& path);
  static const std::string& defaultFile();
  // The default font at `pixelSize`, or null (logged once) when it cannot be opened.
  static Font* get(int pixelSize);
  static Font* get(const std::string& file, int pixelSize);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  TTF_Font* ttf() const { return font_; }
  int pixelSize() const { return size_; }
  int lineHeight() const;
  // Size of the text in pixels as render() would make it.
  Vec2 measure(const std::string& utf8, int wrapWidth = 0) const;
  // White text on transparent; lines break at '\n' and, with wrapWidth > 0, at that width, and are
  // aligned within the block. Null for empty text or on failure. The caller frees the surface.
  SDL_Surface* render(const std::string& utf8, int wrapWidth = 0, TextAlign align = TextAlign::Left) const;

 private:
  Font(TTF_Font* f, int size) : font_(f), size_(size) {}
  TTF_Font* font_;
  int size_;
};

}  // namespace eng
