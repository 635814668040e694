#pragma once
#include <cstdint>

namespace synth {

enum class Wave { Square, Pulse, Triangle, Saw, Sine, Noise, MetalNoise };

// One band-limited oscillator. Pulse and saw edges are smoothed with PolyBLEP so high notes do
// not alias; the noise voices are a 15-bit LFSR clocked at the oscillator frequency, the "metal"
// one in its short, tonal mode.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, std::uint32_t seed = 1);

  void reset(std::uint32_t seed = 1);
  // One sample in -1..1 at the given frequency (Hz); duty is the high fraction of pulse waves.
  float next(double frequency, double duty, double sampleRate);

 private:
  Wave wave_;
  double phase_ = 0.0;
  std::uint32_t lfsr_ = 1;
  double noiseClock_ = 0.0;
  float noiseValue_ = 0.0f;
};

}  // namespace synth
