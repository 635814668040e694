#include "engine/render/Font.h"

#include <map>
#include <memory>
#include <set>
#include <utility>

#include "engine/core/Log.h"

namespace eng {

namespace {

std::string& defaultPath() {
  static std::string path;
  return path;
}

std::map<std::pair<std::string, int>, std::unique_ptr<Font>>& cache() {
  static std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts;
  return fonts;
}

}  // namespace

void Font::setDefaultFile(const std::string& path) { defaultPath() = path; }

const std::string& Font::defaultFile() { return defaultPath(); }

Font* Font::get(int pixelSize) { return get(defaultPath(), pixelSize); }

Font* Font::get(const std::string& file, int pixelSize) {
  if (pixelSize <= 0) pixelSize = 1;
  const auto key = std::make_pair(file, pixelSize);
  auto& fonts = cache();
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second.get();
  static std::set<std::string> reported;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (reported.insert("init").second)
      logLine(std::string("Font: cannot start font support: ") + TTF_GetError());
    return nullptr;
  }
  TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
  if (!f) {
    if (reported.insert(file).second) logLine("Font: cannot open \"" + file + "\": " + TTF_GetError());
    return nullptr;
  }
  Font* font = new Font(f, pixelSize);
  fonts.emplace(key, std::unique_ptr<Font>(font));
  return font;
}

Font::~Font() {
  if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

int Font::lineHeight() const { return TTF_FontLineSkip(font_); }

Vec2 Font::measure(const std::string& utf8, int wrapWidth) const {
  SDL_Surface* s = render(utf8, wrapWidth);
  if (!s) return {0, utf8.empty() ? 0.0f : static_cast<float>(lineHeight())};
  const Vec2 size{static_cast<float>(s->w), static_cast<float>(s->h)};
  SDL_FreeSurface(s);
  return size;
}

SDL_Surface* Font::render(const std::string& utf8, int wrapWidth, TextAlign align) const {
  if (utf8.empty()) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  TTF_SetFontWrappedAlign(font_, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                 : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_LEFT);
  // The wrapped renderer also breaks at newlines; a width of 0 breaks at newlines only.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font_, utf8.c_str(), white,
                                                  static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
  if (!s) logLine(std::string("Font: cannot render text: ") + TTF_GetError());
  return s;
}

}  // namespace eng
