/*
 * Turns the text of a sound effect into a checked SfxDefinition. The lines are walked once:
 * 'layer' opens a new SfxLayer, keys for the whole effect go into the definition, and the rest are
 * handed to applyLayerKey for the layer opened last. Errors go through SourceText::fail, which
 * must not return, since later code relies on the test before it having passed. A layer's duration
 * is known only after its last key, so it is checked when the next layer opens or the text ends.
 * Song parsing shares the wave and layer-key functions, so changed ranges reach songs too.
 */
#include "SfxParser.h"

#include <cmath>

namespace synth {
namespace {

// Seconds. Bounds the times in a layer's keys and, in parse, a layer's delay and length taken
// together; the message there spells out 10 s, so the two must change together.
constexpr double kMaxSeconds = 10.0;
constexpr double kBig = 1e9;

}  // namespace

// Matches the exact lower-case name. The index is a token position, with the key itself as token
// 0.
Wave SfxParser::parseWave(const SourceText& source, const SourceLine& line, std::size_t index) {
  if (index >= line.tokens.size()) source.fail(line, "'" + line.tokens[0] + "' is missing a wave name");
  const std::string& w = line.tokens[index];
  if (w == "square") return Wave::Square;
  if (w == "pulse") return Wave::Pulse;
  if (w == "triangle") return Wave::Triangle;
  if (w == "saw") return Wave::Saw;
  if (w == "sine") return Wave::Sine;
  if (w == "noise") return Wave::Noise;
  if (w == "metal") return Wave::MetalNoise;
  source.fail(line, "unknown wave '" + w + "' (square, pulse, triangle, saw, sine, noise, metal)");
}

// An unknown key returns before seen or layer is touched, which leaves the wording of the error to
// the caller. Values are written straight into layer, so absent keys keep their defaults.
bool SfxParser::applyLayerKey(const SourceText& source, const SourceLine& line, SfxLayer& layer,
                              std::set<std::string>& seen) {
  static const std::set<std::string> kKeys = {
      "wave",    "duty",    "dutysweep", "freq",    "slide",    "accel",  "minfreq", "maxfreq",
      "vibrato", "tremolo", "arp",       "arploop", "repeat",   "env",    "attack",  "decay",
      "sustain", "hold",    "release",   "lowpass", "highpass", "volume", "delay",   "seed"};
  const std::string& key = line.tokens[0];
  if (kKeys.count(key) == 0) return false;
  if (!seen.insert(key).second) source.fail(line, "'" + key + "' is given twice");
  Envelope& env = layer.envelope;
  if (key == "wave") {
    source.expectArgs(line, 1, 1);
    layer.wave = parseWave(source, line, 1);
  } else if (key == "duty") {
    source.expectArgs(line, 1, 1);
    layer.duty = source.number(line, 1, 0.01, 0.99);
  } else if (key == "dutysweep") {
    source.expectArgs(line, 1, 1);
    layer.dutySweep = source.number(line, 1, -10, 10);
  } else if (key == "freq") {
    source.expectArgs(line, 1, 1);
    layer.frequency = source.frequency(line, 1);
  } else if (key == "slide") {
    source.expectArgs(line, 1, 1);
    layer.slide = source.number(line, 1, -2000, 2000);
  } else if (key == "accel") {
    source.expectArgs(line, 1, 1);
    layer.slideAccel = source.number(line, 1, -20000, 20000);
  } else if (key == "minfreq") {
    source.expectArgs(line, 1, 1);
    layer.minFrequency = source.frequency(line, 1);
  } else if (key == "maxfreq") {
    source.expectArgs(line, 1, 1);
    layer.maxFrequency = source.frequency(line, 1);
  } else if (key == "vibrato") {
    source.expectArgs(line, 2, 3);
    layer.vibratoDepth = source.number(line, 1, 0, 24);
    layer.vibratoRate = source.number(line, 2, 0, 100);
    // The token count includes the key, so more than 3 tokens means the optional delay is present:
    // 'vibrato 0.5 6 0.2' has 4 and sets a delay of 0.2 s.
    if (line.tokens.size() > 3) layer.vibratoDelay = source.number(line, 3, 0, kMaxSeconds);
  } else if (key == "tremolo") {
    source.expectArgs(line, 2, 2);
    layer.tremoloDepth = source.number(line, 1, 0, 1);
    layer.tremoloRate = source.number(line, 2, 0, 100);
  } else if (key == "arp") {
    if (line.tokens.size() < 3) source.fail(line, "'arp' takes a step time and at least one semitone offset");
    // 'arp 0.05 0 4 7' gives a step time of 0.05 s and the offsets 0, 4 and 7. The lower bound
    // keeps the step time above 0, which the synth takes as no arpeggio.
    layer.arpInterval = source.number(line, 1, 0.001, kMaxSeconds);
    layer.arpSteps.clear();
    for (std::size_t i = 2; i < line.tokens.size(); ++i)
      layer.arpSteps.push_back(source.number(line, i, -48, 48));
  } else if (key == "arploop") {
    source.expectArgs(line, 1, 1);
    layer.arpLoop = source.flag(line, 1);
  } else if (key == "repeat") {
    source.expectArgs(line, 1, 1);
    layer.repeat = source.number(line, 1, 0.005, kMaxSeconds);
  } else if (key == "env") {
    // Sets the whole envelope at once. The single keys below count as different keys for seen, so
    // both forms may be mixed in one layer and the later line wins for a shared field.
    source.expectArgs(line, 5, 5);
    env.attack = source.number(line, 1, 0, kMaxSeconds);
    env.decay = source.number(line, 2, 0, kMaxSeconds);
    env.sustain = source.number(line, 3, 0, 1);
    env.hold = source.number(line, 4, 0, kMaxSeconds);
    env.release = source.number(line, 5, 0, kMaxSeconds);
  } else if (key == "attack" || key == "decay" || key == "hold" || key == "release") {
    source.expectArgs(line, 1, 1);
    // The chain of conditions selects the envelope field itself, not a copy, so one assignment
    // serves the four keys.
    double v = source.number(line, 1, 0, kMaxSeconds);
    (key == "attack" ? env.attack : key == "decay" ? env.decay : key == "hold" ? env.hold : env.release) = v;
  } else if (key == "sustain") {
    source.expectArgs(line, 1, 1);
    env.sustain = source.number(line, 1, 0, 1);
  } else if (key == "lowpass") {
    source.expectArgs(line, 1, 3);
    layer.lowpass = source.number(line, 1, 10, 30000);
    if (line.tokens.size() > 2) layer.lowpassResonance = source.number(line, 2, 0, 0.95);
    if (line.tokens.size() > 3) layer.lowpassSweep = source.number(line, 3, -20, 20);
  } else if (key == "highpass") {
    source.expectArgs(line, 1, 2);
    layer.highpass = source.number(line, 1, 10, 30000);
    if (line.tokens.size() > 2) layer.highpassSweep = source.number(line, 2, -20, 20);
  } else if (key == "volume") {
    source.expectArgs(line, 1, 1);
    layer.volume = source.number(line, 1, 0, 4);
  } else if (key == "delay") {
    source.expectArgs(line, 1, 1);
    layer.delay = source.number(line, 1, 0, kMaxSeconds);
  } else if (key == "seed") {
    source.expectArgs(line, 1, 1);
    layer.seed = static_cast<std::uint32_t>(source.integer(line, 1, 1, 32767));
  }
  // Runs after each accepted key, so the envelope needs some length at every point of the layer,
  // not just at its end. Sustain is a level and does not count.
  if (env.attack + env.decay + env.hold + env.release <= 0.0) {
    source.fail(line, "the envelope has no length");
  }
  return true;
}

SfxDefinition SfxParser::parse(const std::string& text, const std::string& sourceName) {
  SourceText source(sourceName, text);
  SfxDefinition def;
  def.name = sourceName;
  std::set<std::string> seenGlobal;
  std::set<std::string> seenLayer;
  bool layerOpen = false;
  int layerLine = 0;
  // Looks at the layer opened last, so it must run before another is added. The delay counts too:
  // a start at 4 s plus a length of 7 s makes 11 s and is refused.
  auto check = [&](int lineNumber) {
    const SfxLayer& l = def.layers.back();
    if (l.delay + l.envelope.effectLength() > kMaxSeconds) {
      source.fail(lineNumber, "this layer lasts longer than 10 s");
    }
  };
  for (const SourceLine& line : source.lines()) {
    const std::string& key = line.tokens[0];
    if (key == "layer") {
      source.expectArgs(line, 0, 1);
      if (layerOpen) check(layerLine);
      def.layers.emplace_back();
      seenLayer.clear();
      layerOpen = true;
      layerLine = line.number;
      continue;
    }
    // These keys belong to the effect as a whole. They may stand between the keys of a layer and
    // do not open one, so a text with nothing else still has no sound.
    if (key == "peak" || key == "echo" || key == "loudness") {
      if (!seenGlobal.insert(key).second) source.fail(line, "'" + key + "' is given twice");
      if (key == "peak") {
        source.expectArgs(line, 1, 1);
        def.peakDb = source.number(line, 1, -40, -0.1);
      } else if (key == "loudness") {
        source.expectArgs(line, 1, 1);
        def.loudnessDb = source.number(line, 1, -60, -1);
      } else {
        source.expectArgs(line, 3, 3);
        def.echo.delay = source.number(line, 1, 0.001, 2);
        def.echo.feedback = source.number(line, 2, 0, 0.9);
        def.echo.mix = source.number(line, 3, 0, 1);
      }
      continue;
    }
    if (!layerOpen) {  // keys before any 'layer' line describe the first layer
      def.layers.emplace_back();
      layerOpen = true;
      layerLine = line.number;
    }
    if (!applyLayerKey(source, line, def.layers.back(), seenLayer)) {
      source.fail(line, "unknown key '" + key + "'");
    }
  }
  if (def.layers.empty())
    source.fail(source.lines().empty() ? 1 : source.lines().back().number, "no sound defined");
  check(layerLine);
  return def;
}

}  // namespace synth
