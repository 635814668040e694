#pragma once
#include <string>

namespace eng {

// Every log line of the engine and the game goes through here to the platform log.
void logLine(const std::string& text);

}  // namespace eng
