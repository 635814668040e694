#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Envelope.h"
#include "Oscillator.h"

namespace synth {

// One voice of an effect (or one drum of a song). Units are musical rather than normalised:
// Hz, seconds, semitones per second, octaves per second.
struct SfxLayer {
  Wave wave = Wave::Square;
  double duty = 0.5;
  double dutySweep = 0.0;  // change of duty per second
  double frequency = 440.0;
  double slide = 0.0;             // semitones per second (pitch glides exponentially)
  double slideAccel = 0.0;        // semitones per second, per second
  double minFrequency = 0.0;      // the voice ends (with a short fade) once it falls below this
  double maxFrequency = 20000.0;  // the pitch never rises above this
  double vibratoDepth = 0.0;      // semitones
  double vibratoRate = 0.0;       // Hz
  double vibratoDelay = 0.0;      // seconds before the vibrato sets in
  double tremoloDepth = 0.0;      // 0..1 amplitude dip
  double tremoloRate = 0.0;       // Hz
  double arpInterval = 0.0;       // seconds per arpeggio step; 0 = no arpeggio
  std::vector<double> arpSteps;   // semitone offsets, one per step
  bool arpLoop = false;           // cycle the steps instead of holding the last one
  double repeat = 0.0;            // seconds; restarts the pitch motion (not the envelope)
  Envelope envelope;
  double lowpass = 0.0;  // cutoff Hz, 0 = off
  double lowpassResonance = 0.0;
  double lowpassSweep = 0.0;   // octaves per second
  double highpass = 0.0;       // cutoff Hz, 0 = off
  double highpassSweep = 0.0;  // octaves per second
  double volume = 1.0;
  double delay = 0.0;  // start time within the effect
  std::uint32_t seed = 1;
};

struct EchoSettings {
  double delay = 0.0;  // seconds (effects) or steps (songs)
  double feedback = 0.0;
  double mix = 0.0;
  bool enabled() const { return delay > 0.0 && mix > 0.0; }
};

// A whole effect: layers mixed together, an optional echo, brought to a loudness under a peak ceiling.
struct SfxDefinition {
  std::string name;
  std::vector<SfxLayer> layers;
  EchoSettings echo;
  double peakDb = -1.5;       // ceiling
  double loudnessDb = -12.0;  // target RMS of the loudest 50 ms
};

}  // namespace synth
