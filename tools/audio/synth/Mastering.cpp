/*
 * Works on whole sample buffers in place: echo, levelling, soft limiting and trimming. Both
 * levelling methods measure peak and loudness first and then apply a single gain to every sample,
 * which keeps the balance inside the clip. The soft variant allows a larger gain and relies on the
 * limiter afterwards to bring the peaks back under the ceiling.
 */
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
  // With feedback 0.5 it takes 10 repeats to fall 60 dB, so the tail is 11 delays unless maxTail
  // is shorter. Without feedback it is 2 delays.
  const std::size_t tail = std::min(maxTail, static_cast<std::size_t>(repeats + 1.0) * delay);
  const std::size_t dry = samples.size();
  samples.resize(dry + tail, 0.0f);
  std::vector<float> line(samples.size(), 0.0f);  // the delay line's content at each sample
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float in = i < dry ? samples[i] : 0.0f;
    const float back = i >= delay ? line[i - delay] : 0.0f;
    // The line stores input plus the fed-back echo, while the output receives only the echo scaled
    // by mix. The first repeat therefore comes at mix, the second at mix times feedback.
    line[i] = in + static_cast<float>(feedback) * back;
    samples[i] += static_cast<float>(mix) * back;
  }
}

double Mastering::loudness(const std::vector<float>& samples, std::size_t windowSamples) {
  if (samples.empty()) return 0.0;
  if (windowSamples == 0 || windowSamples >= samples.size()) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
  }
  // Sliding sum of squares, advanced a few samples at a time.
  double sum = 0.0;
  for (std::size_t i = 0; i < windowSamples; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  double best = sum;
  for (std::size_t i = windowSamples; i < samples.size(); ++i) {
    sum += static_cast<double>(samples[i]) * samples[i];
    // The sample leaving the window is taken out as the new one enters, so the cost does not grow
    // with the window length.
    sum -= static_cast<double>(samples[i - windowSamples]) * samples[i - windowSamples];
    best = std::max(best, sum);
  }
  return std::sqrt(std::max(best, 0.0) / static_cast<double>(windowSamples));
}

void Mastering::level(std::vector<float>& samples, double peakDb, double loudnessDb,
                      std::size_t windowSamples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  const double loud = loudness(samples, windowSamples);
  // Near-silent or empty input is left alone, which also avoids dividing by zero below.
  if (peak <= 1e-9f || loud <= 1e-12) return;
  // The smaller gain wins. With a peak of 0.5 and a ceiling of 0 dB the peak allows 2; if the
  // loudness asks for 5, the clip gets 2 and stays quieter than requested.
  const double gain = std::min(dbToGain(peakDb) / peak, dbToGain(loudnessDb) / loud);
  for (float& s : samples) s *= static_cast<float>(gain);
}

void Mastering::levelSoft(std::vector<float>& samples, double peakDb, double loudnessDb, double driveDb) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  const double loud = loudness(samples, 0);
  if (peak <= 1e-9f || loud <= 1e-12) return;
  const double gain = std::min(dbToGain(peakDb + driveDb) / peak, dbToGain(loudnessDb) / loud);
  for (float& s : samples) s *= static_cast<float>(gain);
  softLimit(samples, peakDb);
}

void Mastering::softLimit(std::vector<float>& samples, double peakDb) {
  const double ceiling = dbToGain(peakDb);
  const double knee = 0.5 * ceiling;
  const double room = ceiling - knee;
  for (float& s : samples) {
    const double a = std::fabs(static_cast<double>(s));
    if (a <= knee) continue;
    // The curve leaves the knee with slope 1, so there is no corner, and tanh stays within the
    // room. With a ceiling of 1, an input of 1.0 becomes about 0.88.
    const double bent = knee + room * std::tanh((a - knee) / room);
    s = static_cast<float>(s < 0.0f ? -bent : bent);
  }
}

void Mastering::trimAndFade(std::vector<float>& samples, float threshold, std::size_t fadeSamples) {
  std::size_t end = samples.size();
  while (end > 0 && std::fabs(samples[end - 1]) < threshold) --end;
  samples.resize(end);
  const std::size_t fade = std::min(fadeSamples, samples.size());
  for (std::size_t i = 0; i < fade; ++i) {
    // A fade of 4 multiplies the last samples by 0.75, 0.5, 0.25 and 0, so the clip ends exactly
    // on zero.
    const double x = static_cast<double>(i + 1) / static_cast<double>(fade);  // 1/fade .. 1
    samples[samples.size() - fade + i] *= static_cast<float>(1.0 - x);
  }
}

}  // namespace synth
