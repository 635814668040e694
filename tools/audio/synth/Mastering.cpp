#include "Mastering.h"

#include <algorithm>
#include <cmath>

namespace synth {

double Mastering::dbToGain(double db) { return std::pow(10.0, db / 20.0); }

void Mastering::applyEcho(std::vector<float>& samples, std::size_t delay, double feedback, double mix,
                          std::size_t maxTail) {
  if (delay == 0 || mix <= 0.0) return;
  feedback = std::clamp(feedback, 0.0, 0.95);
  // Repeats needed to fall 60 dB below the first one.
  const double repeats = feedback > 0.0 ? std::ceil(std::log(0.001) / std::log(feedback)) : 1.0;
  const std::size_t tail = std::min(maxTail, static_cast<std::size_t>(repeats + 1.0) * delay);
  const std::size_t dry = samples.size();
  samples.resize(dry + tail, 0.0f);
  std::vector<float> line(samples.size(), 0.0f);  // the delay line's content at each sample
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float in = i < dry ? samples[i] : 0.0f;
    const float back = i >= delay ? line[i - delay] : 0.0f;
    line[i] = in + static_cast<float>(feedback) * back;
    samples[i] += static_cast<float>(mix) * back;
  }
}

void Mastering::normalise(std::vector<float>& samples, double peakDb) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  if (peak <= 1e-9f) return;
  const auto gain = static_cast<float>(dbToGain(peakDb) / peak);
  for (float& s : samples) s *= gain;
}

void Mastering::trimAndFade(std::vector<float>& samples, float threshold, std::size_t fadeSamples) {
  std::size_t end = samples.size();
  while (end > 0 && std::fabs(samples[end - 1]) < threshold) --end;
  samples.resize(end);
  const std::size_t fade = std::min(fadeSamples, samples.size());
  for (std::size_t i = 0; i < fade; ++i) {
    const double x = static_cast<double>(i + 1) / static_cast<double>(fade);  // 1/fade .. 1
    samples[samples.size() - fade + i] *= static_cast<float>(1.0 - x);
  }
}

}  // namespace synth
