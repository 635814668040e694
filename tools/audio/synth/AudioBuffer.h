#pragma once
#include <cstddef>
#include <vector>

namespace synth {

// The sample rate every clip of the game is rendered at.
inline constexpr int kSampleRate = 44100;
// Effects and one-shot songs are levelled by their loudest stretch of this length.
inline constexpr double kLoudnessWindowSeconds = 0.05;

// One rendered clip: mono samples in -1..1 and whether it is meant to loop end-to-start.
struct AudioBuffer {
  int sampleRate = kSampleRate;
  std::vector<float> samples;
  bool looping = false;

  double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
  std::size_t size() const { return samples.size(); }
};

}  // namespace synth
