#pragma once
#include <string>

namespace eng {
class Engine;
}

// The checks behind --map: a file the game can open at all, and a map the level could be built from.
namespace MapOption {

// False with `error` (for the user) when `path` is missing, a folder or unreadable.
bool readable(const std::string& path, std::string& error);

// Why the running level scene's map was not built; "" when it was (or outside the level scene).
std::string buildError(const eng::Engine& engine);

}  // namespace MapOption
