#pragma once
#include <cstddef>
#include <vector>

namespace synth {

// Final touches shared by effects and songs.
class Mastering {
 public:
  // Feedback delay: adds `mix` times the echo of `samples` (delay in samples) and lengthens the
  // buffer by up to maxTail samples so the repeats can die away.
  static void applyEcho(std::vector<float>& samples, std::size_t delay, double feedback, double mix,
                        std::size_t maxTail);
  // Scales so the highest absolute sample is at peakDb (dBFS). Silent input stays silent.
  static void normalise(std::vector<float>& samples, double peakDb);
  // Drops the trailing run below `threshold` and fades the last `fadeSamples` to zero.
  static void trimAndFade(std::vector<float>& samples, float threshold, std::size_t fadeSamples);
  static double dbToGain(double db);
};

}  // namespace synth
