#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Resolves a file reference found in content (a map naming a tileset or an image) and accepts it
// only when it stays inside a root folder, so that a content file cannot make the game read
// arbitrary files: absolute references are refused, and `..` or a symlink that leads out of the
// root is caught because the check runs on the canonical path.
class ConfinedPath {
 public:
  // Resolves `reference` against `baseDir`. On success writes the canonical path to `out`; on
  // refusal writes a reason (naming the reference and the root) to `error`. Never throws.
  static bool resolve(const std::filesystem::path& root, const std::filesystem::path& baseDir,
                      std::string_view reference, std::filesystem::path& out, std::string& error);
  // As above, accepting a reference that lands inside any of `roots` (a map's own folder and the
  // shipped tile sets, say); the refusal names them all. With no root everything is refused.
  static bool resolve(const std::vector<std::filesystem::path>& roots, const std::filesystem::path& baseDir,
                      std::string_view reference, std::filesystem::path& out, std::string& error);

  // Whether canonical `path` is `root` itself or lies below it (compared by path elements).
  static bool isInside(const std::filesystem::path& root, const std::filesystem::path& path);

  // The absolute, canonical form of `p` as far as it exists (std::filesystem::weakly_canonical),
  // without a trailing separator; `p` itself when the file system cannot tell.
  static std::filesystem::path canonical(const std::filesystem::path& p);
};

}  // namespace eng
