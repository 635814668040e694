/*
 * Does the pixel work for Image: copying or blending one picture into another with clipping,
 * reading hex colours, and moving pictures to and from PNG through SDL surfaces. Both PNG
 * functions use the RGBA32 format, which puts r, g, b, a in that byte order on any platform, so
 * channels can be copied by byte offset.
 */
#include "tools/art/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>

namespace artc {

void Image::blit(const Image& src, int x, int y) {
  for (int sy = 0; sy < src.h; ++sy) {
    const int dy = y + sy;
    if (dy < 0 || dy >= h) continue;
    for (int sx = 0; sx < src.w; ++sx) {
      const int dx = x + sx;
      if (dx < 0 || dx >= w) continue;
      at(dx, dy) = src.at(sx, sy);
    }
  }
}

void Image::blend(const Image& src, int x, int y) {
  for (int sy = 0; sy < src.h; ++sy) {
    const int dy = y + sy;
    if (dy < 0 || dy >= h) continue;
    for (int sx = 0; sx < src.w; ++sx) {
      const int dx = x + sx;
      if (dx < 0 || dx >= w) continue;
      const Rgba s = src.at(sx, sy);
      if (s.a == 0) continue;
      Rgba& d = at(dx, dy);
      // Neither case needs arithmetic: an opaque source hides what is below, and a clear
      // destination adds no colour.
      if (s.a == 255 || d.a == 0) {
        d = s;
        continue;
      }
      const float sa = s.a / 255.0f;
      const float da = d.a / 255.0f;
      // Colours are weighted by their alphas, then divided by oa because the stored alpha is
      // straight. White with alpha 128 over opaque black gives oa = 1 and a grey of 128.
      const float oa = sa + da * (1.0f - sa);
      auto mix = [&](std::uint8_t sc, std::uint8_t dc) {
        return static_cast<std::uint8_t>((sc * sa + dc * da * (1.0f - sa)) / oa + 0.5f);
      };
      d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), static_cast<std::uint8_t>(oa * 255.0f + 0.5f)};
    }
  }
}

bool parseHexColour(const std::string& text, Rgba& out) {
  std::string t = text;
  if (!t.empty() && t[0] == '#') t.erase(0, 1);
  // out is written only after all checks pass, so a false return leaves it unchanged.
  if (t.size() != 6 && t.size() != 8) return false;
  for (char c : t)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  auto byte = [&](std::size_t i) {
    return static_cast<std::uint8_t>(std::stoul(t.substr(i, 2), nullptr, 16));
  };
  out = {byte(0), byte(2), byte(4), t.size() == 8 ? byte(6) : std::uint8_t{255}};
  return true;
}

void savePng(const Image& img, const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.w, img.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) throw ArtError("cannot create a surface for " + path + ": " + SDL_GetError());
  for (int y = 0; y < img.h; ++y) {
    // Rows lie pitch bytes apart, which can be more than w * 4.
    auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < img.w; ++x) {
      const Rgba& c = img.at(x, y);
      row[x * 4 + 0] = c.r;
      row[x * 4 + 1] = c.g;
      row[x * 4 + 2] = c.b;
      row[x * 4 + 3] = c.a;
    }
  }
  const int rc = IMG_SavePNG(s, path.c_str());
  // Freed before the error check, so a failed write does not leak the surface.
  SDL_FreeSurface(s);
  if (rc != 0) throw ArtError("cannot write " + path + ": " + IMG_GetError());
}

Image loadPng(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) throw ArtError("cannot read " + path + ": " + IMG_GetError());
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) throw ArtError("cannot convert " + path + ": " + SDL_GetError());
  Image img(s->w, s->h);
  for (int y = 0; y < img.h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < img.w; ++x)
      img.at(x, y) = {row[x * 4 + 0], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
  }
  SDL_FreeSurface(s);
  return img;
}

}  // namespace artc
