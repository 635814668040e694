#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "AudioBuffer.h"

namespace synth {

// A picture of a clip for eyes instead of ears: time to the right, pitch upwards on a log scale
// (one row per quarter semitone from 40 Hz to 12 kHz), loudness as brightness, with the waveform's
// envelope along the bottom. Written as a PNG.
class Spectrogram {
 public:
  struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3
  };

  // `columnsPerSecond` sets the time resolution; [from, to) seconds limits the view (to <= 0: end).
  static Image draw(const AudioBuffer& clip, double columnsPerSecond, double from = 0.0, double to = 0.0);
  // Uncompressed PNG (stored deflate blocks), so no image library is needed.
  static void writePng(const std::filesystem::path& path, const Image& image);
};

}  // namespace synth
