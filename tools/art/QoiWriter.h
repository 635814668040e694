#pragma once
#include <string>
#include <vector>

#include "tools/art/Image.h"

namespace artc {

// The picture in the "Quite OK Image" format (RGBA, sRGB): about as small as our PNGs for flat
// pixel art, and decoded several times faster, which is what the game's start-up waits for.
std::vector<unsigned char> encodeQoi(const Image& img);
// Writes encodeQoi(img); throws ArtError when the file cannot be written.
void saveQoi(const Image& img, const std::string& path);

}  // namespace artc
