#include "Resample.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace synth {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Taps on each side of the centre, counted in samples of the lower rate.
constexpr int kHalfWidth = 16;

double sinc(double x) { return std::abs(x) < 1e-12 ? 1.0 : std::sin(kPi * x) / (kPi * x); }

// Blackman window over -1..1.
double window(double t) {
  if (std::abs(t) >= 1.0) return 0.0;
  return 0.42 + 0.5 * std::cos(kPi * t) + 0.08 * std::cos(2.0 * kPi * t);
}

}  // namespace

AudioBuffer resample(const AudioBuffer& in, int rate) {
  if (rate <= 0 || in.sampleRate <= 0)
    throw std::invalid_argument("cannot resample " + std::to_string(in.sampleRate) + " Hz audio to " +
                                std::to_string(rate) + " Hz");
  AudioBuffer out;
  out.sampleRate = rate;
  out.looping = in.looping;
  if (rate == in.sampleRate || in.samples.empty()) {
    out.samples = in.samples;
    return out;
  }
  const double step = static_cast<double>(in.sampleRate) / rate;  // input samples per output sample
  // Cut-off as a fraction of the input rate's Nyquist limit, a little under the lower limit so
  // the window's slope lies below it.
  const double cut = std::min(1.0, 1.0 / step) * 0.95;
  const double reach = kHalfWidth / cut;  // kernel half-width in input samples
  const auto n = static_cast<long long>(in.samples.size());
  const auto count = static_cast<std::size_t>(std::llround(static_cast<double>(n) / step));
  out.samples.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double centre = static_cast<double>(i) * step;
    const auto first = static_cast<long long>(std::ceil(centre - reach));
    const auto last = static_cast<long long>(std::floor(centre + reach));
    double sum = 0.0;
    for (long long k = first; k <= last; ++k) {
      long long at = k;
      if (in.looping) {
        at %= n;
        if (at < 0) at += n;
      } else if (at < 0 || at >= n) {
        continue;
      }
      const double d = static_cast<double>(k) - centre;
      sum += in.samples[static_cast<std::size_t>(at)] * cut * sinc(cut * d) * window(d / reach);
    }
    out.samples[i] = static_cast<float>(std::clamp(sum, -1.0, 1.0));
  }
  return out;
}

}  // namespace synth
