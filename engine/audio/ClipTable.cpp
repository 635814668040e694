/*
 * Turns a text file into a slot-to-clip map and answers lookups from it. Loading reads the whole
 * file and hands it to the parser, which also takes text directly; the path or source name serves
 * only to label log lines. A slot the map lacks falls back to the caller's name, so an empty table
 * still works.
 */
#include "engine/audio/ClipTable.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {

ClipTable ClipTable::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    logLine("audio: no clip table at " + path + "; clips go by their slot names");
    return ClipTable();
  }
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), path);
}

ClipTable ClipTable::parse(const std::string& text, const std::string& sourceName) {
  ClipTable t;
  std::istringstream lines(text);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string slot, clip, extra;
    if (!(words >> slot)) continue;  // blank or comment only
    if (!(words >> clip) || (words >> extra)) {
      logLine(sourceName + ", line " + std::to_string(n) + ": expected \"Owner.field ClipName\"; skipped");
      continue;
    }
    // A slot named twice keeps its last clip.
    t.clips_[slot] = clip;
  }
  return t;
}

std::string ClipTable::clipFor(const std::string& slot, const std::string& fallback) const {
  auto it = clips_.find(slot);
  return it == clips_.end() ? fallback : it->second;
}

}  // namespace eng
