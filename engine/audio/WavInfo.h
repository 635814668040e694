#pragma once
#include <string>

namespace eng {

// The shape of a PCM WAV file, read from its header only (the samples stay on disk).
struct WavInfo {
  int sampleRate = 0;
  int channels = 0;
  int bitsPerSample = 0;
  unsigned long long dataBytes = 0;
  double seconds = 0;

  // False, with a reason in `error`, for a missing file or one that is not a usable PCM WAV.
  static bool read(const std::string& path, WavInfo& out, std::string& error);
};

}  // namespace eng
