#pragma once
#include <filesystem>

#include "AudioBuffer.h"

namespace synth {

// Ogg Vorbis files, the form the game ships its audio in. A looping clip carries the comments
// LOOPSTART=0 and LOOPLENGTH=<samples>, which mark the whole clip as one seamless loop.
class OggFile {
 public:
  // Vorbis quality, -0.1 (smallest) to 1.0 (best); 0.4 keeps the synthesised tones clean.
  static constexpr float kQuality = 0.4f;

  // Throws std::runtime_error when the clip cannot be encoded or the file cannot be written.
  static void write(const std::filesystem::path& path, const AudioBuffer& buffer, float quality = kQuality);
  // Decodes the whole file (several channels are averaged to mono). Throws std::runtime_error
  // for a missing file or one that is not Ogg Vorbis.
  static AudioBuffer read(const std::filesystem::path& path);
};

}  // namespace synth
