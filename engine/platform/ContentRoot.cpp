/*
 * Finds the content folder once and keeps it for the process. path() tries the environment
 * override, then the candidates around the binary, and stores the result in slot(); use() writes
 * the same slot, whether before or after that search. A folder becomes the root only if
 * holdsContent accepts it.
 */
#include "engine/platform/ContentRoot.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr const char* kApp = "hoplands";
constexpr int kLevelsUp = 3;

std::string& slot() {
  static std::string root;
  return root;
}

bool& resolved() {
  static bool done = false;
  return done;
}

std::string binaryFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::string dir = base;
  SDL_free(base);
  return dir;
}

}  // namespace

bool ContentRoot::holdsContent(const std::string& dir) {
  std::error_code ec;
  // The error_code overload turns an absent or unreadable path into false instead of an exception.
  return !dir.empty() && fs::is_regular_file(fs::path(dir) / kMarker, ec);
}

std::vector<std::string> ContentRoot::candidates(const std::string& binaryDir, const std::string& app) {
  std::vector<std::string> list;
#ifdef __EMSCRIPTEN__
  list.push_back("/content");
#endif
  if (binaryDir.empty()) return list;
  std::error_code ec;
  fs::path d = fs::weakly_canonical(fs::absolute(fs::path(binaryDir), ec), ec);
  if (!d.has_filename()) d = d.parent_path();  // "a/b/" names b, not an empty last element
  // From "/opt/g/bin" this visits /opt/g/bin, /opt/g, /opt and "/", adding two entries each, so
  // the share folder under /opt/g comes fourth. The root is its own parent, which ends a shorter
  // climb early.
  for (int up = 0; up <= kLevelsUp && !d.empty(); ++up) {
    list.push_back((d / "assets").string());
    list.push_back((d / "share" / app).string());
    if (d == d.parent_path()) break;
    d = d.parent_path();
  }
  return list;
}

std::string ContentRoot::find(const std::string& binaryDir, const std::string& app) {
  for (const std::string& c : candidates(binaryDir, app))
    if (holdsContent(c)) return c;
  return {};
}

const std::string& ContentRoot::path() {
  if (!resolved()) {
    // Set before the search, so a failed one is remembered too and not repeated or logged on each
    // call; use() can still replace it.
    resolved() = true;
    // A player's or packager's override, checked like any other root.
    const char* env = std::getenv("HOPLANDS_CONTENT");
    if (env != nullptr && holdsContent(env))
      slot() = env;
    else
      slot() = find(binaryFolder(), kApp);
    if (slot().empty())
      SDL_Log("content: no folder with %s beside the binary or under share/%s", kMarker, kApp);
  }
  return slot();
}

bool ContentRoot::use(const std::string& dir, std::string* error) {
  if (!holdsContent(dir)) {
    if (error != nullptr) *error = "no game content in " + dir + " (" + kMarker + " is missing)";
    return false;
  }
  std::error_code ec;
  // Made absolute so that a later change of working directory does not move the root.
  const fs::path abs = fs::absolute(dir, ec);
  slot() = ec ? dir : abs.lexically_normal().string();
  resolved() = true;
  return true;
}

std::string ContentRoot::sub(const char* name) {
  const std::string& root = path();
  return root.empty() ? std::string(name) : (fs::path(root) / name).string();
}

}  // namespace eng
