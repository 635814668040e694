#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/ContentRoot.h"

namespace game {

// Reads one designer data file of game/templates with T::parse(text, out, error). A file that is
// missing or malformed leaves `fallback` and one log line: "<what>: ...; <keeping>".
template <class T>
T readTemplateFile(const std::string& file, const std::string& what, const std::string& keeping, T fallback) {
  const std::string path = eng::ContentRoot::templates() + "/" + file;
  std::ifstream in(path);
  if (!in.is_open()) {
    eng::logLine(what + ": cannot read " + path + "; " + keeping);
    return fallback;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  if (!T::parse(text.str(), fallback, error))
    eng::logLine(what + ": " + path + ": " + error + "; " + keeping);
  return fallback;
}

}  // namespace game
