#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Envelope.h"
#include "Oscillator.h"
#include "SfxDefinition.h"

namespace synth {

// A melodic voice setting used by the notes of a channel.
struct Instrument {
  std::string name;
  Wave wave = Wave::Pulse;
  double duty = 0.5;
  Envelope envelope{0.004, 0.08, 0.7, 0.0, 0.08};
  double volume = 0.5;
  double vibratoDepth = 0.0;   // semitones
  double vibratoRate = 5.0;    // Hz
  double vibratoDelay = 0.15;  // seconds into the note
  double pwmDepth = 0.0;       // duty swing, added to and taken from `duty`
  double pwmRate = 0.0;        // Hz
  double slide = 0.0;          // semitones per second during each note
  double glide = 0.06;         // seconds a '^' note takes to reach its pitch
  double lowpass = 0.0;        // Hz, 0 = off
  double resonance = 0.0;
  double highpass = 0.0;  // Hz, 0 = off
  double gate = 0.9;      // part of the written length held before the release
  double arpRate = 50.0;  // Hz: how fast chord notes (C4+4+7) cycle
  double detune = 0.0;    // cents
  double echoSend = 0.0;  // share sent to the song's echo
  int transpose = 0;      // semitones
};

// One entry of a pattern as written; resolved against its channel when the song is checked.
struct PatternToken {
  enum class Kind { Note, Rest, Tie, Switch, Drums };
  Kind kind = Kind::Rest;
  int midi = 0;                      // Note: pitch
  std::vector<int> chord;            // Note: extra semitone offsets above the pitch
  std::vector<std::string> symbols;  // Drums: drum names; Switch: instrument name
  std::string text;                  // as written, for messages
  int steps = 1;
  double velocity = 1.0;
  bool glide = false;
  int line = 0;
};

struct Pattern {
  std::string name;
  std::vector<PatternToken> tokens;
  int steps = 0;
  int line = 0;
};

struct Channel {
  std::string name;
  bool drums = false;
  int instrument = -1;  // default instrument (melodic channels)
  double volume = 1.0;
  int line = 0;
};

struct SectionPart {
  int pattern = -1;  // -1: the channel is silent in this section
  int transpose = 0;
  int instrument = -1;  // -1: the channel's own instrument
};

// What every channel plays for a stretch of the song; shorter patterns repeat to fill it.
struct Section {
  std::string name;
  std::vector<SectionPart> parts;  // one per channel
  int steps = 0;
  int line = 0;
};

struct Song {
  std::string name;
  double tempo = 120.0;  // beats per minute
  int stepsPerBeat = 4;
  int beatsPerBar = 4;
  double swing = 0.0;  // delay of every second step, as a part of a step
  bool loop = true;
  double peakDb = -3.0;     // ceiling
  double loudnessDb = 0.0;  // target RMS: of the whole loop, or of the loudest 50 ms of a one-shot
  bool loudnessGiven = false;
  double tail = 2.0;  // seconds of ringing kept after the last step of a one-shot song
  EchoSettings echo;  // delay in steps
  std::vector<Instrument> instruments;
  std::vector<std::pair<std::string, SfxLayer>> drums;
  std::vector<Channel> channels;
  std::vector<Pattern> patterns;
  std::vector<Section> sections;
  std::vector<int> order;  // section indices

  int totalSteps() const;
  double stepSeconds() const { return 60.0 / (tempo * stepsPerBeat); }
  double lengthSeconds() const { return totalSteps() * stepSeconds(); }
};

}  // namespace synth
