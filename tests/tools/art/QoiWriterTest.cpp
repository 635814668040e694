#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "tools/art/QoiWriter.h"

using namespace artc;

namespace {

// Reads the file back the way the game does, through SDL_image.
Image readBack(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return {};
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  Image img(s->w, s->h);
  for (int y = 0; y < img.h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < img.w; ++x)
      img.at(x, y) = {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
  }
  SDL_FreeSurface(s);
  return img;
}

}  // namespace

TEST(QoiWriter, EveryKindOfPixelChangeReadsBackExactly) {
  // Runs longer than one chunk, repeats of earlier colours, small and larger steps, alpha
  // changes and channel wrap-around, then noise: each of the format's chunk kinds is written.
  Image img(97, 61);
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> byte(0, 255), step(-3, 3), pick(0, 9);
  Rgba c{10, 200, 30, 255};
  for (std::size_t i = 0; i < img.px.size(); ++i) {
    const std::size_t row = i / static_cast<std::size_t>(img.w);
    if (row < 5) {
      c = row % 2 ? Rgba{0, 0, 0, 0} : Rgba{250, 3, 128, 255};  // long runs, transparent and not
    } else if (row < 20) {
      const int k = pick(rng);
      if (k < 4)
        c = {static_cast<std::uint8_t>(c.r + step(rng)), static_cast<std::uint8_t>(c.g + step(rng)),
             static_cast<std::uint8_t>(c.b + step(rng)), c.a};
      else if (k < 6)
        c = {static_cast<std::uint8_t>(c.r + 20), static_cast<std::uint8_t>(c.g + 25),
             static_cast<std::uint8_t>(c.b + 30), c.a};
      else if (k < 8)
        c = img.px[i - 1 - static_cast<std::size_t>(pick(rng))];  // an earlier colour
      else
        c.a = static_cast<std::uint8_t>(byte(rng));
    } else {
      c = {static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng)),
           static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng))};
    }
    img.px[i] = c;
  }
  const std::string path =
      (std::filesystem::temp_directory_path() / ("qoi_test_" + std::to_string(getpid()) + ".qoi")).string();
  saveQoi(img, path);
  const Image back = readBack(path);
  std::filesystem::remove(path);
  ASSERT_EQ(back.w, img.w);
  ASSERT_EQ(back.h, img.h);
  for (std::size_t i = 0; i < img.px.size(); ++i) {
    const Rgba& a = img.px[i];
    const Rgba& b = back.px[i];
    ASSERT_TRUE(a == b) << "pixel " << i << ": wrote " << int(a.r) << "," << int(a.g) << "," << int(a.b)
                        << "," << int(a.a) << " read " << int(b.r) << "," << int(b.g) << "," << int(b.b)
                        << "," << int(b.a);
  }
}

TEST(QoiWriter, AFlatPictureIsRunsOnlyAndAnUnwritableFileIsAnError) {
  // 32768 transparent pixels: header, one byte for the first (the format starts from opaque
  // black), runs of at most 62 for the rest, the end marker.
  Image flat(2048, 16);
  const std::vector<unsigned char> bytes = encodeQoi(flat);
  EXPECT_EQ(bytes.size(), 14u + 1 + (32767 + 61) / 62 + 8);
  EXPECT_THROW(saveQoi(flat, "/nonexistent-folder/a.qoi"), ArtError);
}
