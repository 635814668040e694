#include "Oscillator.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Correction that turns a naive step into a band-limited one, for the sample nearest the edge.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, std::uint32_t seed) : wave_(wave) { reset(seed); }

void Oscillator::reset(std::uint32_t seed) {
  phase_ = 0.0;
  lfsr_ = (seed & 0x7fffu) != 0 ? (seed & 0x7fffu) : 1u;
  noiseClock_ = 1.0;  // draw a value on the first sample
  noiseValue_ = 0.0f;
}

float Oscillator::next(double frequency, double duty, double sampleRate) {
  const double dt = std::clamp(frequency / sampleRate, 0.0, 0.5);
  double out = 0.0;
  switch (wave_) {
    case Wave::Square:
    case Wave::Pulse: {
      const double d = wave_ == Wave::Square ? 0.5 : std::clamp(duty, 0.02, 0.98);
      // Centred on zero: a narrow pulse would otherwise carry a DC offset of 2d - 1 that thumps
      // with every note's envelope and wastes headroom.
      out = (phase_ < d ? 1.0 : -1.0) - (2.0 * d - 1.0);
      out += polyBlep(phase_, dt);
      double fall = phase_ - d;
      if (fall < 0.0) fall += 1.0;
      out -= polyBlep(fall, dt);
      break;
    }
    case Wave::Saw:
      out = 2.0 * phase_ - 1.0;
      out -= polyBlep(phase_, dt);
      break;
    case Wave::Triangle:
      // Starts at zero and rises, so a note that begins at phase 0 does not jump.
      if (phase_ < 0.25) {
        out = 4.0 * phase_;
      } else if (phase_ < 0.75) {
        out = 2.0 - 4.0 * phase_;
      } else {
        out = 4.0 * phase_ - 4.0;
      }
      break;
    case Wave::Sine:
      out = std::sin(kTwoPi * phase_);
      break;
    case Wave::Noise:
    case Wave::MetalNoise: {
      noiseClock_ += frequency / sampleRate;
      int clocks = 0;
      while (noiseClock_ >= 1.0 && clocks < 64) {
        noiseClock_ -= 1.0;
        const int tap = wave_ == Wave::MetalNoise ? 6 : 1;
        const std::uint32_t bit = (lfsr_ ^ (lfsr_ >> tap)) & 1u;
        lfsr_ = (lfsr_ >> 1) | (bit << 14);
        noiseValue_ = (lfsr_ & 1u) ? 1.0f : -1.0f;
        ++clocks;
      }
      if (noiseClock_ >= 1.0) noiseClock_ = std::fmod(noiseClock_, 1.0);
      out = noiseValue_;
      break;
    }
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return static_cast<float>(out);
}

}  // namespace synth
