#pragma once
#include <string>

#include "Song.h"
#include "SourceText.h"

namespace synth {

// Reads the .song text format (described in assets/audio/README.md) and checks that every
// section, pattern, instrument and drum it names exists and that the patterns fit their bars.
class SongParser {
 public:
  // Throws ParseError naming the source and line.
  static Song parse(const std::string& text, const std::string& sourceName);
};

}  // namespace synth
