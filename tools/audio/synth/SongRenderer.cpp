/*
 * Mixes a song into one sample buffer. Each channel's section order is flattened into note or drum
 * events with absolute step numbers, and these are synthesised one by one and added into a shared
 * mix. Notes also feed a second buffer of the same length, which the echo reads only after every
 * channel has been added. The result is then cut to the loop or trimmed, with levelling if asked
 * for. A Renderer serves a single run, because its buffers are sized in the constructor and a
 * one-shot's mix is moved out at the end.
 */
#include "SongRenderer.h"

#include <algorithm>
#include <cmath>

#include "Filter.h"
#include "Mastering.h"
#include "SfxSynth.h"

namespace synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// How far a loop's peaks may be pushed past the ceiling (and bent back) to reach its loudness.
constexpr double kLoopDriveDb = 6.0;

// Steps count from the start of the render, so in a loop's second pass they run on past
// totalSteps_.
struct NoteEvent {
  long step = 0;
  int steps = 0;
  std::vector<double> pitches;  // MIDI note numbers, transposition applied
  double velocity = 1.0;
  bool glide = false;
  int instrument = 0;
};

struct DrumEvent {
  long step = 0;
  int drum = 0;
  double velocity = 1.0;
};

// Gives the position in song.drums, which also indexes the sounds in renderChannel, or -1 for an
// unknown name. The result is used as an index directly, so names must be checked before
// rendering.
int drumIndex(const Song& song, const std::string& name) {
  for (std::size_t i = 0; i < song.drums.size(); ++i) {
    if (song.drums[i].first == name) return static_cast<int>(i);
  }
  return -1;
}

int instrumentIndex(const Song& song, const std::string& name) {
  for (std::size_t i = 0; i < song.instruments.size(); ++i) {
    if (song.instruments[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

class Renderer {
 public:
  Renderer(const Song& song, int sampleRate) : song_(song), sr_(sampleRate) {
    totalSteps_ = song.totalSteps();
    // Rounded once to whole samples, so both passes have the same length. Only a one-shot gets a
    // tail; a loop's ringing end falls into its second pass.
    loopSamples_ = static_cast<long>(std::lround(song.lengthSeconds() * sr_));
    passes_ = song.loop ? 2 : 1;
    const long tail = song.loop ? 0 : static_cast<long>(std::lround(song.tail * sr_));
    mix_.assign(static_cast<std::size_t>(passes_ * loopSamples_ + tail), 0.0f);
    send_.assign(mix_.size(), 0.0f);
  }

  AudioBuffer run(bool levelled) {
    for (std::size_t c = 0; c < song_.channels.size(); ++c) renderChannel(c);
    if (song_.echo.enabled()) applyEcho();
    AudioBuffer out;
    out.sampleRate = sr_;
    out.looping = song_.loop;
    if (song_.loop) {
      out.samples.assign(mix_.begin() + loopSamples_, mix_.begin() + 2 * loopSamples_);
      if (levelled) Mastering::levelSoft(out.samples, song_.peakDb, song_.loudnessDb, kLoopDriveDb);
    } else {
      out.samples = std::move(mix_);
      if (levelled) {
        Mastering::level(out.samples, song_.peakDb, song_.loudnessDb,
                         static_cast<std::size_t>(kLoudnessWindowSeconds * sr_));
      }
      Mastering::trimAndFade(out.samples, 1e-4f, static_cast<std::size_t>(0.01 * sr_));
    }
    return out;
  }

 private:
  // Sample at which a step starts. Steps are spread over the whole-sample loop length so the
  // second pass lines up with the first exactly.
  long samplePos(long step) const {
    // With 160000 loop samples and 16 steps, step 3 starts at 30000. A swing of 0.2 delays odd
    // steps by a fifth of a step, which moves it to 32000.
    double pos = static_cast<double>(step) * static_cast<double>(loopSamples_) / totalSteps_;
    if (song_.swing > 0.0 && (step % 2) == 1)
      pos += song_.swing * static_cast<double>(loopSamples_) / totalSteps_;
    return static_cast<long>(std::llround(pos));
  }

  void collect(std::size_t c, std::vector<NoteEvent>& notes, std::vector<DrumEvent>& drums) const {
    const Channel& ch = song_.channels[c];
    long pos = 0;
    for (int pass = 0; pass < passes_; ++pass) {
      for (int s : song_.order) {
        const Section& sec = song_.sections[static_cast<std::size_t>(s)];
        const SectionPart& part = sec.parts[c];
        if (part.pattern >= 0) {
          const Pattern& pat = song_.patterns[static_cast<std::size_t>(part.pattern)];
          // A pattern shorter than its section repeats: 32 steps over a 16-step pattern give two
          // rounds. The instrument is reset each round, so a switch lasts only to the end of its
          // round, and a tie cannot reach back into the round before.
          for (int rep = 0; rep < sec.steps / pat.steps; ++rep) {
            long local = pos + static_cast<long>(rep) * pat.steps;
            int instrument = part.instrument >= 0 ? part.instrument : ch.instrument;
            bool lastWasNote = false;
            for (const PatternToken& tok : pat.tokens) {
              switch (tok.kind) {
                case PatternToken::Kind::Note: {
                  NoteEvent e;
                  e.step = local;
                  e.steps = tok.steps;
                  const int shift =
                      part.transpose + song_.instruments[static_cast<std::size_t>(instrument)].transpose;
                  e.pitches.push_back(tok.midi + shift);
                  // Chord offsets count from the main note: midi 60 with a shift of -12 and
                  // offsets 4 and 7 gives 48, 52, 55.
                  for (int off : tok.chord) e.pitches.push_back(tok.midi + shift + off);
                  e.velocity = tok.velocity;
                  e.glide = tok.glide;
                  e.instrument = instrument;
                  notes.push_back(e);
                  lastWasNote = true;
                  break;
                }
                case PatternToken::Kind::Tie:
                  // A tie lengthens the latest note unless a rest or drum hit came between;
                  // otherwise it only passes time.
                  if (lastWasNote && !ch.drums) notes.back().steps += tok.steps;
                  break;
                case PatternToken::Kind::Rest:
                  lastWasNote = false;
                  break;
                case PatternToken::Kind::Switch:
                  instrument = instrumentIndex(song_, tok.symbols[0]);
                  break;
                case PatternToken::Kind::Drums:
                  for (const std::string& d : tok.symbols)
                    drums.push_back(DrumEvent{local, drumIndex(song_, d), tok.velocity});
                  lastWasNote = false;
                  break;
              }
              local += tok.steps;
            }
          }
        }
        // Advances even where the channel has no pattern, which keeps all channels aligned.
        pos += sec.steps;
      }
    }
  }

  void renderChannel(std::size_t c) {
    std::vector<NoteEvent> notes;
    std::vector<DrumEvent> drums;
    collect(c, notes, drums);
    const Channel& ch = song_.channels[c];
    if (ch.drums) {
      std::vector<std::vector<float>> sounds;
      for (const auto& d : song_.drums) sounds.push_back(SfxSynth::renderLayer(d.second, sr_));
      // Hits overlap freely: the next hit does not cut a drum sound, which is shortened only by
      // the end of the buffer.
      for (const DrumEvent& e : drums) {
        const std::vector<float>& snd = sounds[static_cast<std::size_t>(e.drum)];
        const long start = samplePos(e.step);
        const auto gain = static_cast<float>(e.velocity * ch.volume);
        for (std::size_t i = 0;
             i < snd.size() && start + static_cast<long>(i) < static_cast<long>(mix_.size()); ++i) {
          mix_[static_cast<std::size_t>(start) + i] += snd[i] * gain;
        }
      }
      return;
    }
    for (std::size_t n = 0; n < notes.size(); ++n) {
      // A channel plays one note at a time, so each note needs the start of the next to know when
      // to give way. This relies on collect adding notes in time order.
      const long next = n + 1 < notes.size() ? samplePos(notes[n + 1].step) : static_cast<long>(mix_.size());
      const NoteEvent* prev = n > 0 ? &notes[n - 1] : nullptr;
      renderNote(notes[n], prev, next, ch);
    }
  }

  void renderNote(const NoteEvent& e, const NoteEvent* prev, long nextStart, const Channel& ch) {
    const Instrument& ins = song_.instruments[static_cast<std::size_t>(e.instrument)];
    Envelope env = ins.envelope;
    env.attack = std::max(env.attack, 0.0015);  // a pulse starting at full level would click
    const long start = samplePos(e.step);
    const long written = samplePos(e.step + e.steps) - start;
    // The gate is the share of the written length that is held: 0.5 s with a gate of 0.8 releases
    // at 0.4 s, and the envelope's release time follows.
    const double releaseAt = ins.gate * static_cast<double>(written) / sr_;
    const long natural = start + static_cast<long>(std::ceil((releaseAt + env.release) * sr_));
    const long fade = static_cast<long>(0.003 * sr_);
    // Ends at the earliest of the full release, a 3 ms fade into the next note, and the end of the
    // buffer.
    const long stop = std::min({natural, nextStart + fade, static_cast<long>(mix_.size())});
    // The step is taken modulo the song length so that both passes of a loop get the same number
    // here. Step 5 gives 39595 % 32749 + 1 = 6847, and the added 1 keeps it above zero.
    Oscillator osc(ins.wave, static_cast<std::uint32_t>(1 + (e.step % totalSteps_) * 7919 % 32749));
    Filter low(Filter::Mode::LowPass, ins.resonance);
    Filter high(Filter::Mode::HighPass);
    // A glide starts from the last pitch of the previous note, or from the note's own first pitch
    // when there is none before it.
    const double fromPitch = prev != nullptr ? prev->pitches.back() : e.pitches.front();
    const auto gain = ins.volume * e.velocity * ch.volume;
    for (long i = start; i < stop; ++i) {
      const double t = static_cast<double>(i - start) / sr_;
      std::size_t which = 0;
      // Chord pitches sound in turn, not together. At an arpRate of 20 each lasts 50 ms, so at
      // 0.12 s the index is 2, the third pitch.
      if (e.pitches.size() > 1) which = static_cast<std::size_t>(t * ins.arpRate) % e.pitches.size();
      double pitch = e.pitches[which];
      if (e.glide && ins.glide > 0.0) {
        const double g = std::min(1.0, t / ins.glide);
        pitch = fromPitch + (pitch - fromPitch) * g;
      }
      // Pitch is still in semitones here: slide is semitones per second and detune is hundredths
      // of a semitone.
      pitch += ins.slide * t + ins.detune / 100.0;
      if (ins.vibratoDepth > 0.0 && t > ins.vibratoDelay) {
        // Fade the vibrato in over 0.2 s so it blooms rather than switching on.
        const double bloom = std::min(1.0, (t - ins.vibratoDelay) / 0.2);
        pitch += bloom * ins.vibratoDepth * std::sin(kTwoPi * ins.vibratoRate * (t - ins.vibratoDelay));
      }
      const double freq = 440.0 * std::exp2((pitch - 69.0) / 12.0);
      const double duty =
          ins.duty + (ins.pwmDepth > 0.0 ? ins.pwmDepth * std::sin(kTwoPi * ins.pwmRate * t) : 0.0);
      float s = osc.next(freq, duty, sr_);
      if (ins.lowpass > 0.0) s = low.process(s, ins.lowpass, sr_);
      if (ins.highpass > 0.0) s = high.process(s, ins.highpass, sr_);
      double amp = env.level(t, releaseAt) * gain;
      // Falls linearly from 1 to 0 over the fade. The division is never by zero, because with a
      // fade of 0 the loop stops at nextStart.
      if (i >= nextStart) amp *= 1.0 - static_cast<double>(i - nextStart) / static_cast<double>(fade);
      const auto v = static_cast<float>(s * amp);
      mix_[static_cast<std::size_t>(i)] += v;
      if (ins.echoSend > 0.0) send_[static_cast<std::size_t>(i)] += v * static_cast<float>(ins.echoSend);
    }
  }

  void applyEcho() {
    // The delay is given in steps, so the echo follows the tempo.
    const auto delay = static_cast<std::size_t>(
        std::lround(song_.echo.delay * static_cast<double>(loopSamples_) / totalSteps_));
    // Without a delay there is no earlier sample to read back.
    if (delay == 0) return;
    std::vector<float> line(send_.size(), 0.0f);
    const auto fb = static_cast<float>(song_.echo.feedback);
    const auto mix = static_cast<float>(song_.echo.mix);
    for (std::size_t i = 0; i < send_.size(); ++i) {
      // Only the delayed signal is added, since the mix already holds the direct one. With mix 0.4
      // and feedback 0.5 the repeats come back at 0.4, 0.2, 0.1.
      const float back = i >= delay ? line[i - delay] : 0.0f;
      line[i] = send_[i] + fb * back;
      mix_[i] += mix * back;
    }
  }

  // Held by reference, so the song must outlive the renderer.
  const Song& song_;
  int sr_;
  int totalSteps_ = 1;
  long loopSamples_ = 0;
  int passes_ = 1;
  std::vector<float> mix_;
  std::vector<float> send_;
};

}  // namespace

AudioBuffer SongRenderer::render(const Song& song, int sampleRate) {
  return Renderer(song, sampleRate).run(true);
}

AudioBuffer SongRenderer::renderUnlevelled(const Song& song, int sampleRate) {
  return Renderer(song, sampleRate).run(false);
}

}  // namespace synth
