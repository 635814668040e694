#pragma once
#include <string>
#include <vector>

#include "AudioBuffer.h"

namespace synth {

// Measurements of one clip, the ears of a build that cannot listen.
struct ClipStats {
  double seconds = 0.0;
  double peak = 0.0;  // highest |sample|, 0..1
  double peakDb = -120.0;
  double rms = 0.0;
  double rmsDb = -120.0;
  double loudestDb = -120.0;            // RMS of the loudest 50 ms
  std::size_t longestFullScaleRun = 0;  // consecutive samples at (or beyond) full scale
  double endLevel = 0.0;                // |last sample|, for one-shots
  // Loop seam (looping clips only): the jump from the last sample to the first, the largest
  // sample-to-sample step in the 10 ms either side of the seam, and the short-term loudness change
  // across the seam (positive = louder after) against the largest rise and drop inside the clip.
  double seamJump = 0.0;
  double seamLocalStep = 0.0;
  double seamEnergyStepDb = 0.0;
  double maxInnerRiseDb = 0.0;
  double maxInnerDropDb = 0.0;
};

struct ClipVerdict {
  bool ok() const { return problems.empty(); }
  std::vector<std::string> problems;
};

// Measures and judges a rendered clip: silent, clipped, and for loops a click or a jump in
// loudness where the end joins the start.
class ClipCheck {
 public:
  static constexpr double kSilentPeak = 0.01;  // -40 dBFS
  static constexpr double kSilentRms = 0.001;  // -60 dBFS
  static constexpr double kFullScale = 32766.0 / 32767.0;
  static constexpr std::size_t kClipRun = 3;      // this many samples in a row at full scale
  static constexpr double kSeamJumpFloor = 0.02;  // jumps smaller than this never click
  static constexpr double kSeamJumpFactor = 2.0;  // times the largest step near the seam
  static constexpr double kEnergyWindowSeconds = 0.005;
  // The loudness may change across the seam by this much, or by a little more than the clip itself
  // ever rises (or drops) from one 5 ms window to the next: a seam must not be more abrupt than
  // the music around it.
  static constexpr double kSeamEnergyFloorDb = 12.0;
  static constexpr double kSeamEnergyMarginDb = 3.0;
  static constexpr double kEndLevel = 0.01;  // a one-shot must end this close to silence

  static ClipStats measure(const AudioBuffer& clip);
  static ClipVerdict judge(const AudioBuffer& clip, const ClipStats& stats);
  static ClipVerdict judge(const AudioBuffer& clip) { return judge(clip, measure(clip)); }
};

}  // namespace synth
