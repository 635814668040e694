#pragma once
#include <string>
#include <unordered_map>

namespace eng {

// Which clip each clip slot of an object plays, from a text file of "Owner.field ClipName" lines
// ('#' starts a comment). Lets sounds be renamed or shared without touching code.
class ClipTable {
 public:
  // Lines that are not two words are skipped with a log line; a missing file gives an empty table.
  static ClipTable load(const std::string& path);
  static ClipTable parse(const std::string& text, const std::string& sourceName);

  // The clip for "Owner.field", or `fallback` when the table does not name it.
  std::string clipFor(const std::string& slot, const std::string& fallback) const;
  size_t size() const { return clips_.size(); }

 private:
  std::unordered_map<std::string, std::string> clips_;
};

}  // namespace eng
