#pragma once
#include "tools/art/Image.h"

namespace artc {

// The application icon: `sprite` cropped to its drawn pixels, scaled up by the largest whole
// factor that fits (pixel art stays crisp), centred on a transparent square of side `size`.
// A sprite larger than the square is scaled down by sampling, so every size gets a picture.
// Throws ArtError for a size below 1 or a sprite with no drawn pixel.
Image iconOf(const Image& sprite, int size);

}  // namespace artc
