/*
 * Caches one text as a texture: update compares its arguments and the renderer's generation with
 * those it stored, and renders again only when something differs or no texture is held.
 */
#include "engine/render/TextImage.h"

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace eng {

TextImage::~TextImage() { release(); }

void TextImage::release() {
  // A texture of a renderer that is gone was freed with it.
  if (texture_ && generation_ == Renderer::generation() && Renderer::instance()) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  w_ = h_ = 0;
}

bool TextImage::update(Font* font, const std::string& text, int wrapWidth, TextAlign align) {
  Renderer* r = Renderer::instance();
  const bool stale = texture_ && generation_ != Renderer::generation();
  if (!stale && texture_ && font == font_ && text == text_ && wrapWidth == wrap_ && align == align_)
    return true;
  // The new inputs are stored even when rendering then fails; the missing texture keeps the next
  // call from returning early, so it tries again.
  release();
  font_ = font;
  text_ = text;
  wrap_ = wrapWidth;
  align_ = align;
  if (!r || !font || text.empty()) return false;
  SDL_Surface* s = font->render(text, wrapWidth, align);
  if (!s) return false;
  texture_ = SDL_CreateTextureFromSurface(r->sdl(), s);
  w_ = s->w;
  h_ = s->h;
  SDL_FreeSurface(s);
  if (!texture_) {
    w_ = h_ = 0;
    return false;
  }
  generation_ = Renderer::generation();
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  return true;
}

}  // namespace eng
