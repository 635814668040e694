/*
 * Passes text to SDL_Log behind a fixed format, so percent signs stay literal.
 */
#include "engine/core/Log.h"

#include <SDL.h>

namespace eng {

void logLine(const std::string& text) { SDL_Log("%s", text.c_str()); }

}  // namespace eng
