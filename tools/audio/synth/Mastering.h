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
  // Scales so the clip's loudness reaches loudnessDb (dBFS RMS) unless that would put the highest
  // sample above peakDb. Loudness is the RMS of the loudest window of `windowSamples`, or of the
  // whole clip when windowSamples is 0. Silent input stays silent.
  static void level(std::vector<float>& samples, double peakDb, double loudnessDb, std::size_t windowSamples);
  // Like `level`, but lets the gain drive the peaks up to `driveDb` past the ceiling and bends
  // them back under it with a soft knee, so sparse music with a few sharp hits still reaches
  // its loudness. Sample by sample, so a seamless loop stays seamless.
  static void levelSoft(std::vector<float>& samples, double peakDb, double loudnessDb, double driveDb);
  // Leaves samples below half the ceiling alone and bends the rest smoothly under the ceiling.
  static void softLimit(std::vector<float>& samples, double peakDb);
  // RMS of the loudest window of `windowSamples` (whole clip when 0 or longer than the clip).
  static double loudness(const std::vector<float>& samples, std::size_t windowSamples);
  // Drops the trailing run below `threshold` and fades the last `fadeSamples` to zero.
  static void trimAndFade(std::vector<float>& samples, float threshold, std::size_t fadeSamples);
  static double dbToGain(double db);
};

}  // namespace synth
