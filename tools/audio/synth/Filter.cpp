/*
 * Filters one sample per call, carrying two integrator states between calls, so samples must
 * arrive in order and each signal needs its own instance.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>

namespace synth {

Filter::Filter(Mode mode, double resonance) : mode_(mode), k_(2.0 - 2.0 * std::clamp(resonance, 0.0, 0.95)) {}

void Filter::reset() {
  ic1_ = 0.0;
  ic2_ = 0.0;
}

float Filter::process(float input, double cutoffHz, double sampleRate) {
  // Keeps the tangent below finite and positive: at 44100 Hz the cutoff stays within 10 to 19845
  // Hz.
  const double fc = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
  const double g = std::tan(3.141592653589793 * fc / sampleRate);
  const double a1 = 1.0 / (1.0 + g * (g + k_));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v0 = input;
  const double v3 = v0 - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  if (mode_ == Mode::LowPass) return static_cast<float>(v2);
  return static_cast<float>(v0 - k_ * v1 - v2);
}

}  // namespace synth
