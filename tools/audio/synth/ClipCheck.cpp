/*
 * Turns a rendered clip into numbers and the numbers into readable complaints. Measuring makes one
 * pass for peak, RMS and full-scale runs, then, for looping clips only, compares the two ends of
 * the clip as if they were played back to back. Judging reads those figures against the limits in
 * the header, so the stats passed in must come from the same clip. Problems accumulate rather than
 * stopping at the first, and an empty list means the clip passed.
 */
#include "ClipCheck.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "Mastering.h"

namespace synth {
namespace {

double toDb(double v) { return v > 1e-6 ? 20.0 * std::log10(v) : -120.0; }

// Loudness in dB with a floor at -40 dBFS: below it counts as silence, so a note starting after
// a quiet stretch measures the same wherever it falls.
double levelDb(double rms) { return std::max(toDb(rms), -40.0); }

// Three significant digits: 0.12345 prints as 0.123.
std::string fmt(double v) {
  std::ostringstream out;
  out.precision(3);
  out << v;
  return out.str();
}

}  // namespace

ClipStats ClipCheck::measure(const AudioBuffer& clip) {
  ClipStats st;
  const std::vector<float>& s = clip.samples;
  st.seconds = clip.seconds();
  if (s.empty()) return st;
  double sum = 0.0;
  std::size_t run = 0;
  for (float v : s) {
    const double a = std::fabs(static_cast<double>(v));
    st.peak = std::max(st.peak, a);
    sum += a * a;
    // One sample below full scale restarts the count, so lone peaks that touch the ceiling never
    // add up to a clipped run.
    run = a >= kFullScale ? run + 1 : 0;
    st.longestFullScaleRun = std::max(st.longestFullScaleRun, run);
  }
  st.rms = std::sqrt(sum / static_cast<double>(s.size()));
  st.peakDb = toDb(st.peak);
  st.rmsDb = toDb(st.rms);
  st.loudestDb =
      toDb(Mastering::loudness(s, static_cast<std::size_t>(kLoudnessWindowSeconds * clip.sampleRate)));
  st.endLevel = std::fabs(static_cast<double>(s.back()));
  if (!clip.looping) return st;

  const std::size_t n = s.size();
  st.seamJump = std::fabs(static_cast<double>(s.front()) - s.back());
  // About 441 samples at 44100 Hz, cut to half the clip so the two stretches never overlap. Below
  // four samples the loop does not run, the local step stays 0 and the fixed floor in judge
  // decides.
  const auto near = std::min<std::size_t>(n / 2, static_cast<std::size_t>(0.010 * clip.sampleRate));
  for (std::size_t i = 0; i + 1 < near; ++i) {
    st.seamLocalStep = std::max(st.seamLocalStep, static_cast<double>(std::fabs(s[i + 1] - s[i])));
    st.seamLocalStep =
        std::max(st.seamLocalStep, static_cast<double>(std::fabs(s[n - 1 - i] - s[n - 2 - i])));
  }
  // Inner changes are measured between adjacent windows at every eighth of a window, so an inner
  // note onset meets its windows as squarely as the seam (which always sits on a window edge) does.
  const auto w = std::max<std::size_t>(1, static_cast<std::size_t>(kEnergyWindowSeconds * clip.sampleRate));
  // Clips shorter than two windows keep a seam step of 0 dB, which judge accepts.
  if (n >= 2 * w) {
    std::vector<double> energy(n + 1, 0.0);  // running sum of squares
    for (std::size_t i = 0; i < n; ++i) energy[i + 1] = energy[i] + static_cast<double>(s[i]) * s[i];
    auto levelAt = [&](std::size_t from) {
      return levelDb(std::sqrt(std::max(0.0, energy[from + w] - energy[from]) / static_cast<double>(w)));
    };
    st.seamEnergyStepDb = levelAt(0) - levelAt(n - w);
    // At 44100 Hz a window is 220 samples and the hop 27.
    const std::size_t hop = std::max<std::size_t>(1, w / 8);
    for (std::size_t edge = w; edge + w <= n; edge += hop) {
      const double change = levelAt(edge) - levelAt(edge - w);
      st.maxInnerRiseDb = std::max(st.maxInnerRiseDb, change);
      st.maxInnerDropDb = std::max(st.maxInnerDropDb, -change);
    }
  }
  return st;
}

ClipVerdict ClipCheck::judge(const AudioBuffer& clip, const ClipStats& st) {
  ClipVerdict v;
  if (clip.samples.empty()) {
    v.problems.push_back("silent: no samples at all");
    return v;
  }
  if (st.peak < kSilentPeak || st.rms < kSilentRms) {
    v.problems.push_back("silent: peak " + fmt(st.peakDb) + " dBFS, rms " + fmt(st.rmsDb) + " dBFS");
  }
  if (st.longestFullScaleRun >= kClipRun) {
    v.problems.push_back("clipped: " + std::to_string(st.longestFullScaleRun) +
                         " samples in a row at full scale");
  }
  if (clip.looping) {
    // A local step of 0.05 allows a jump of 0.1, so bright material may jump further; a step of
    // 0.005 would allow only 0.01, and the floor of 0.02 applies instead.
    const double allowed = std::max(kSeamJumpFloor, kSeamJumpFactor * st.seamLocalStep);
    if (st.seamJump > allowed) {
      v.problems.push_back("click at the loop seam: last-to-first jump " + fmt(st.seamJump) + " (allowed " +
                           fmt(allowed) + ")");
    }
    const bool rise = st.seamEnergyStepDb > 0.0;
    const double inner = rise ? st.maxInnerRiseDb : st.maxInnerDropDb;
    // The seam is compared with inner changes in its own direction. An inner rise of 10 dB allows
    // 13 dB upwards, while one of 4 dB gives 7 and falls back to the 12 dB floor.
    const double energyAllowed = std::max(kSeamEnergyFloorDb, inner + kSeamEnergyMarginDb);
    if (std::fabs(st.seamEnergyStepDb) > energyAllowed) {
      v.problems.push_back(std::string("loudness ") + (rise ? "jumps up" : "drops") +
                           " at the loop seam by " + fmt(std::fabs(st.seamEnergyStepDb)) + " dB (allowed " +
                           fmt(energyAllowed) + " dB)");
    }
  } else if (st.endLevel > kEndLevel) {
    v.problems.push_back("ends abruptly: last sample at " + fmt(st.endLevel));
  }
  return v;
}

}  // namespace synth
