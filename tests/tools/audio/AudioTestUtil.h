/*
 * Measures pitch, loudness and peak of raw sample vectors and turns note names into frequencies,
 * so that tests can compare a rendered sound with the note it should play. A typical check takes
 * pitchHz() of a stretch of sound and passes it with noteHz() to semitones().
 */
#pragma once
// Small measurements shared by the synthesiser tests.
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "synth/AudioBuffer.h"
#include "synth/SourceText.h"

namespace audiotest {

// Frequency from the rising zero crossings between two times (seconds); good for clean tones.
inline double pitchHz(const std::vector<float>& s, int sampleRate, double from, double to) {
  // Times become sample positions, and the end is cut to the length of the sound. The loop starts
  // at a + 1 because it looks back one sample.
  const auto a = static_cast<std::size_t>(from * sampleRate);
  const auto b = std::min(s.size(), static_cast<std::size_t>(to * sampleRate));
  std::size_t first = 0;
  std::size_t last = 0;
  int crossings = 0;
  for (std::size_t i = a + 1; i < b; ++i) {
    if (s[i - 1] <= 0.0f && s[i] > 0.0f) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  if (crossings < 2) return 0.0;
  // N crossings enclose N - 1 periods: 5 crossings spread over 400 samples at 44100 Hz are 4 *
  // 44100 / 400 = 441 Hz.
  return (crossings - 1) * static_cast<double>(sampleRate) / static_cast<double>(last - first);
}

inline double rms(const std::vector<float>& s, std::size_t from, std::size_t count) {
  double sum = 0.0;
  for (std::size_t i = from; i < from + count && i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
  // Divides by the requested count, so samples missing past the end weigh as silence.
  return count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

inline double peak(const std::vector<float>& s) {
  double p = 0.0;
  for (float v : s) p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}

// Distance in semitones between two frequencies.
inline double semitones(double from, double to) { return 12.0 * std::log2(to / from); }

// The note must be a name the parser understands, since its outcome is not checked here.
inline double noteHz(const std::string& note) {
  int midi = 0;
  synth::SourceText::parseNote(note, midi);
  return synth::SourceText::midiToHz(midi);
}

}  // namespace audiotest
