#pragma once
#include <set>
#include <string>

#include "SfxDefinition.h"
#include "SourceText.h"

namespace synth {

// Reads the .sfx text format (described in assets/audio/README.md).
class SfxParser {
 public:
  // Throws ParseError naming the source and line.
  static SfxDefinition parse(const std::string& text, const std::string& sourceName);

  // Applies one layer key (wave, freq, env, ...) to `layer`. Returns false when the key is not a
  // layer key; `seen` collects keys to reject one given twice. Shared with the drums of songs.
  static bool applyLayerKey(const SourceText& source, const SourceLine& line, SfxLayer& layer,
                            std::set<std::string>& seen);
  static Wave parseWave(const SourceText& source, const SourceLine& line, std::size_t index);
};

}  // namespace synth
