/*
 * Turns a relative file reference into a canonical path and accepts it only when that path lies
 * under one of the given roots. The resolve functions refuse empty and rooted references first,
 * then pass both the joined path and each root through canonical, because isInside compares
 * elements as they stand and normalises nothing. The caller's output path is written only on
 * acceptance.
 */
#include "engine/tiled/ConfinedPath.h"

#include <system_error>

namespace eng {

namespace fs = std::filesystem;

fs::path ConfinedPath::canonical(const fs::path& p) {
  std::error_code ec;
  fs::path abs = fs::absolute(p, ec);
  if (ec) abs = p;
  fs::path c = fs::weakly_canonical(abs, ec);
  if (ec) c = abs.lexically_normal();
  if (c.has_relative_path() && c.filename().empty()) c = c.parent_path();  // "dir/" -> "dir"
  return c;
}

bool ConfinedPath::isInside(const fs::path& root, const fs::path& path) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // a trailing separator on the root
    if (p == path.end() || *p != *r) return false;
  }
  return true;
}

bool ConfinedPath::resolve(const fs::path& root, const fs::path& baseDir, std::string_view reference,
                           fs::path& out, std::string& error) {
  return resolve(std::vector<fs::path>{root}, baseDir, reference, out, error);
}

bool ConfinedPath::resolve(const std::vector<fs::path>& roots, const fs::path& baseDir,
                           std::string_view reference, fs::path& out, std::string& error) {
  try {
    const std::string ref(reference);
    const fs::path refPath(ref);
    if (ref.empty()) {
      error = "empty file reference";
      return false;
    }
    // Joining with operator/ would drop baseDir, wholly or partly, for such a reference. The root
    // name and root directory tests matter on Windows, where "C:x" and "\x" are rooted yet not
    // absolute.
    if (refPath.is_absolute() || refPath.has_root_name() || refPath.has_root_directory()) {
      error = "\"" + ref + "\" is an absolute path; only paths relative to the map are allowed";
      return false;
    }
    const fs::path resolved = canonical(baseDir / refPath);
    std::string allowed;
    for (const fs::path& root : roots) {
      const fs::path canonRoot = canonical(root);
      if (isInside(canonRoot, resolved)) {
        out = resolved;
        return true;
      }
      allowed += (allowed.empty() ? "" : " or ") + canonRoot.string();
    }
    error = "\"" + ref + "\" resolves to " + resolved.string() + ", outside the allowed folder " +
            (allowed.empty() ? std::string("(none given)") : allowed);
    return false;
  } catch (const std::exception& e) {  // allocation failure inside path handling
    error = std::string("cannot resolve \"") + std::string(reference) + "\": " + e.what();
    return false;
  }
}

}  // namespace eng
