#pragma once
#include <string>
#include <vector>

namespace eng {

// Where the game's shipped content lives: maps, templates, built art and audio, fonts. Found at
// run time, never compiled in, so the same binary plays from its build tree, from an install
// prefix (share/<name>) or from the web build's packaged file system. A content root is a folder
// holding the marker file kMarker.
class ContentRoot {
 public:
  static constexpr const char* kMarker = "content.root";

  // The root in use: the one set with use(), else the one found beside the running binary.
  // "" when none was found (every path below is then relative and fails to open, with its log).
  static const std::string& path();
  // Sets the root explicitly (a command-line folder, a test's copy). Returns false, keeping the
  // old root, when `dir` holds no marker.
  static bool use(const std::string& dir, std::string* error = nullptr);

  static std::string maps() { return sub("maps"); }
  static std::string templates() { return sub("templates"); }
  static std::string art() { return sub("art"); }
  static std::string audio() { return sub("audio"); }
  static std::string fonts() { return sub("fonts"); }

  // The places searched, in order, for a binary in `binaryDir` (ending in a separator or not):
  // the binary's folder and up to three above it, each as <d>/assets (a build tree) and
  // <d>/share/<app> (an install prefix, the binary in <prefix>/bin); on the web the packaged
  // /content first.
  static std::vector<std::string> candidates(const std::string& binaryDir, const std::string& app);
  // The first candidate holding the marker, or "".
  static std::string find(const std::string& binaryDir, const std::string& app);
  static bool holdsContent(const std::string& dir);

 private:
  static std::string sub(const char* name);
};

}  // namespace eng
