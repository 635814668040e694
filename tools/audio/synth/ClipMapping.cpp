/*
 * Reads the table that ties operations to clip names and checks it against a clip library. Parsing
 * stops at the first bad line, whereas the library check gathers all unmatched entries in one
 * list. Entries keep file order and their line numbers, which the later messages need.
 */
#include "ClipMapping.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "ClipLibrary.h"
#include "SourceText.h"

namespace synth {

ClipMapping ClipMapping::parse(const std::string& text, const std::string& sourceName) {
  SourceText src(sourceName, text);
  ClipMapping mapping;
  mapping.source_ = sourceName;
  std::set<std::string> seen;
  for (const SourceLine& line : src.lines()) {
    if (line.tokens.size() != 2)
      src.fail(line, "expected 'Operation ClipName', got " + std::to_string(line.tokens.size()) + " word(s)");
    // Insertion fails for an operation already seen, so each has one clip at most. Several
    // operations may still share the same clip.
    if (!seen.insert(line.tokens[0]).second) src.fail(line, "'" + line.tokens[0] + "' is listed twice");
    mapping.entries_.push_back(Entry{line.tokens[0], line.tokens[1], line.number});
  }
  return mapping;
}

ClipMapping ClipMapping::load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), path.filename().string());
}

std::string ClipMapping::clipFor(const std::string& operation) const {
  for (const Entry& e : entries_) {
    if (e.operation == operation) return e.clip;
  }
  return {};
}

std::vector<std::string> ClipMapping::missingClips(const ClipLibrary& library) const {
  std::vector<std::string> missing;
  for (const Entry& e : entries_) {
    // Only the existence of a source is tested; nothing is rendered here.
    if (library.find(e.clip) == nullptr) {
      missing.push_back(source_ + ", line " + std::to_string(e.line) + ": " + e.operation + " names clip '" +
                        e.clip + "', which has no .sfx or .song source");
    }
  }
  return missing;
}

}  // namespace synth
