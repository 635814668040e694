#pragma once
#include <SDL.h>

#include <string>

namespace eng {

// Saves `surface` as a PNG file. The picture is encoded in memory first and the file written and
// closed with every step checked, so a full disk or a device that refuses bytes is reported
// instead of leaving a cut-off file behind a claim of success.
bool savePngFile(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace eng
