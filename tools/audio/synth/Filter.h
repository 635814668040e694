#pragma once

namespace synth {

// State-variable filter (trapezoidal form, stable at any cutoff below Nyquist) giving a resonant
// low-pass or a high-pass output. The cutoff may change every sample for sweeps.
class Filter {
 public:
  enum class Mode { LowPass, HighPass };

  // resonance 0 = no peak (Q 0.5) .. 0.95 = strong peak.
  Filter(Mode mode, double resonance = 0.0);

  void reset();
  float process(float input, double cutoffHz, double sampleRate);

 private:
  Mode mode_;
  double k_;
  double ic1_ = 0.0;
  double ic2_ = 0.0;
};

}  // namespace synth
