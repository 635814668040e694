#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace synth {

class ClipLibrary;

// assets/audio/clips.txt: which clip each sound operation or clip field of the game plays.
// One "Operation ClipName" pair per line; '#' starts a comment.
class ClipMapping {
 public:
  struct Entry {
    std::string operation;
    std::string clip;
    int line = 0;
  };

  // Throws ParseError (with the line) on a malformed or repeated entry.
  static ClipMapping parse(const std::string& text, const std::string& sourceName);
  // Throws std::runtime_error when the file cannot be read.
  static ClipMapping load(const std::filesystem::path& path);

  const std::vector<Entry>& entries() const { return entries_; }
  // Empty when the operation is not listed.
  std::string clipFor(const std::string& operation) const;
  // "clips.txt, line N: ..." for every entry whose clip has no source in the library.
  std::vector<std::string> missingClips(const ClipLibrary& library) const;

 private:
  std::string source_;
  std::vector<Entry> entries_;
};

}  // namespace synth
