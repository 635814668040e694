/*
 * Renders an effect from its parameters, sample by sample. Each layer becomes a mono voice:
 * oscillator, then optional low-pass and high-pass, then envelope, volume and tremolo. The voices
 * are added into one buffer at their delays, and the mix goes through echo, levelling and trimming
 * in that order.
 */
#include "SfxSynth.h"

#include <algorithm>
#include <cmath>

#include "Filter.h"
#include "Mastering.h"

namespace synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// With steps 0, 4, 7 of 0.05 s each, t = 0.17 gives step 3: looping wraps it to step 0 (offset 0),
// holding clamps it to step 2 (offset 7).
double arpOffset(const SfxLayer& layer, double t) {
  if (layer.arpInterval <= 0.0 || layer.arpSteps.empty()) return 0.0;
  auto step = static_cast<std::size_t>(t / layer.arpInterval);
  if (layer.arpLoop) {
    step %= layer.arpSteps.size();
  } else {
    step = std::min(step, layer.arpSteps.size() - 1);
  }
  return layer.arpSteps[step];
}

}  // namespace

std::vector<float> SfxSynth::renderLayer(const SfxLayer& layer, int sampleRate) {
  const double sr = sampleRate;
  const Envelope& env = layer.envelope;
  const double releaseAt = env.attack + env.decay + env.hold;
  const auto count = static_cast<std::size_t>(std::ceil(env.effectLength() * sr));
  std::vector<float> out(count, 0.0f);
  Oscillator osc(layer.wave, layer.seed);
  Filter low(Filter::Mode::LowPass, layer.lowpassResonance);
  Filter high(Filter::Mode::HighPass);
  const auto fadeLength = static_cast<std::size_t>(0.004 * sr);
  std::size_t stopAt = count;  // set once the pitch falls below minFrequency

  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sr;
    // Only the slide, arpeggio and duty sweep follow the repeating time; envelope, vibrato,
    // tremolo and filter sweeps keep running on t.
    const double tp = layer.repeat > 0.0 ? std::fmod(t, layer.repeat) : t;
    // The acceleration term is the integral of a changing slide: slide 12 and accel -24 give 6 - 3
    // = 3 semitones after 0.5 s.
    double semis = layer.slide * tp + 0.5 * layer.slideAccel * tp * tp + arpOffset(layer, tp);
    if (layer.vibratoDepth > 0.0 && t >= layer.vibratoDelay) {
      // Measured from the end of the delay, so the sine starts at 0 and the pitch does not jump.
      semis += layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * (t - layer.vibratoDelay));
    }
    double freq = layer.frequency * std::pow(2.0, semis / 12.0);
    freq = std::min(freq, layer.maxFrequency);
    // Latched at the first sample below the limit; a pitch that rises again does not revive the
    // voice.
    if (stopAt == count && layer.minFrequency > 0.0 && freq < layer.minFrequency) stopAt = i;
    const double duty = layer.duty + layer.dutySweep * tp;
    float s = osc.next(freq, duty, sr);
    if (layer.lowpass > 0.0) s = low.process(s, layer.lowpass * std::pow(2.0, layer.lowpassSweep * t), sr);
    if (layer.highpass > 0.0)
      s = high.process(s, layer.highpass * std::pow(2.0, layer.highpassSweep * t), sr);
    double amp = env.level(t, releaseAt) * layer.volume;
    if (layer.tremoloDepth > 0.0) {
      // Swings between 1 and 1 - depth, starting at full level: depth 0.4 dips to 0.6.
      amp *= 1.0 - layer.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * layer.tremoloRate * t));
    }
    if (i >= stopAt) {
      const std::size_t into = i - stopAt;
      // Also covers a fade length of 0, so the division below never sees a zero.
      if (into >= fadeLength) {
        out.resize(i);
        break;
      }
      amp *= 1.0 - static_cast<double>(into) / static_cast<double>(fadeLength);
    }
    out[i] = static_cast<float>(s * amp);
  }
  return out;
}

AudioBuffer SfxSynth::render(const SfxDefinition& definition, int sampleRate) {
  AudioBuffer buffer;
  buffer.sampleRate = sampleRate;
  for (const SfxLayer& layer : definition.layers) {
    std::vector<float> voice = renderLayer(layer, sampleRate);
    const auto offset = static_cast<std::size_t>(std::lround(layer.delay * sampleRate));
    if (buffer.samples.size() < offset + voice.size()) buffer.samples.resize(offset + voice.size(), 0.0f);
    for (std::size_t i = 0; i < voice.size(); ++i) buffer.samples[offset + i] += voice[i];
  }
  if (definition.echo.enabled()) {
    Mastering::applyEcho(
        buffer.samples, static_cast<std::size_t>(std::lround(definition.echo.delay * sampleRate)),
        definition.echo.feedback, definition.echo.mix, static_cast<std::size_t>(3 * sampleRate));
  }
  // Levelling comes after the echo so that the repeats count towards the result, and trimming
  // comes last so that it works on final levels.
  Mastering::level(buffer.samples, definition.peakDb, definition.loudnessDb,
                   static_cast<std::size_t>(kLoudnessWindowSeconds * sampleRate));
  Mastering::trimAndFade(buffer.samples, 1e-4f, static_cast<std::size_t>(0.003 * sampleRate));
  return buffer;
}

}  // namespace synth
