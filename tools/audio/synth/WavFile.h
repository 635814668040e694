#pragma once
#include <filesystem>

#include "AudioBuffer.h"

namespace synth {

// 16-bit PCM mono WAV files. A looping clip carries a 'smpl' chunk whose one loop spans the whole
// clip, so players and our own tools can tell a seamless loop from a one-shot.
class WavFile {
 public:
  // Throws std::runtime_error when the file cannot be written.
  static void write(const std::filesystem::path& path, const AudioBuffer& buffer);
  // Reads 16-bit PCM (stereo is averaged to mono). Throws std::runtime_error on anything else.
  static AudioBuffer read(const std::filesystem::path& path);
};

}  // namespace synth
