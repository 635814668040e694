#pragma once
#include <optional>
#include <string>

namespace eng {
class Engine;
}

// The checks behind --map: a file the game can open at all, and a map the level could be built from.
namespace MapOption {

// False with `error` (for the user) when `path` is missing, a folder or unreadable.
bool readable(const std::string& path, std::string& error);

// The level a map file stands for by its name, "level12.tmx" -> 12; nothing for any other name, so
// --check-map judges a bundled map by its own level unless --level says otherwise.
std::optional<int> levelOfFileName(const std::string& path);

// Why the running level scene's map was not built; "" when it was (or outside the level scene).
std::string buildError(const eng::Engine& engine);

}  // namespace MapOption
