#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "AudioBuffer.h"

namespace synth {

struct ClipSource {
  enum class Type { Effect, Song };
  std::string name;  // the file name without its extension: the clip's name in the game
  std::filesystem::path path;
  Type type = Type::Effect;
};

// Every clip source under a folder: *.sfx effects and *.song music and jingles, at any depth.
class ClipLibrary {
 public:
  // Throws std::runtime_error when the folder is missing or two sources share a clip name.
  explicit ClipLibrary(const std::filesystem::path& sourceDir);

  const std::filesystem::path& folder() const { return folder_; }
  const std::vector<ClipSource>& sources() const { return sources_; }
  const ClipSource* find(const std::string& name) const;

  // Parses and renders one source; throws ParseError or std::runtime_error.
  static AudioBuffer render(const ClipSource& source);
  static AudioBuffer renderText(const std::string& text, const std::string& sourceName,
                                ClipSource::Type type);
  // A source given by path; the type follows the extension (.sfx or .song).
  static ClipSource sourceFor(const std::filesystem::path& path);

 private:
  std::filesystem::path folder_;
  std::vector<ClipSource> sources_;
};

}  // namespace synth
