/*
 * Feeds short sound descriptions as text to SfxParser and SfxSynth and checks the outcome. Parser
 * tests look at error messages and at the parsed layers; synth tests render the text and measure
 * pitch, length, level and echo on the samples. Because render runs both stages, a synth test also
 * fails if its text no longer parses.
 */
#include <gtest/gtest.h>

#include <string>

#include "AudioTestUtil.h"
#include "synth/Mastering.h"
#include "synth/SfxParser.h"
#include "synth/SfxSynth.h"

using namespace synth;
using audiotest::pitchHz;

namespace {

// Returns the ParseError text, or an empty string when the text parses, which then fails the
// caller's search. The name "bad.sfx" is what the expected messages quote.
std::string parseError(const std::string& text) {
  try {
    SfxParser::parse(text, "bad.sfx");
  } catch (const ParseError& e) {
    return e.what();
  }
  return "";
}

AudioBuffer render(const std::string& text) { return SfxSynth::render(SfxParser::parse(text, "t.sfx")); }

}  // namespace

TEST(SfxParser, ErrorsNameFileLineAndProblem) {
  struct Case {
    const char* what;
    const char* text;
    const char* expect;
  };
  // In 'env' the third value is a level and the other four are times: "0 0 1 0 0" therefore has no
  // length, while "0 0 1 9 2" lasts 9 + 2 = 11 s and breaks the 10 s limit.
  const Case cases[] = {
      {"unknown key", "wave square\nfrq 440\n", "bad.sfx, line 2: unknown key 'frq'"},
      {"unknown wave", "wave squar\n", "bad.sfx, line 1: unknown wave 'squar'"},
      {"not a number", "freq 440\nslide fast\n", "line 2: 'slide': 'fast' is not a number"},
      {"value out of range", "duty 1.5\n", "line 1: 'duty': 1.5 is outside 0.01 .. 0.99"},
      {"bad note name", "freq H4\n", "line 1: 'freq': 'H4' is not a number"},
      {"key given twice in a layer", "freq 440\nwave sine\nfreq 220\n", "line 3: 'freq' is given twice"},
      {"envelope without length", "env 0 0 1 0 0\n", "line 1: the envelope has no length"},
      {"too few envelope values", "env 0.1 0.1 0.5\n", "line 1: 'env' takes 5 value(s), got 3"},
      {"arpeggio without steps", "arp 0.05\n", "line 1: 'arp' takes a step time"},
      {"layer longer than 10 s", "layer\nenv 0 0 1 9 2\n", "line 1: this layer lasts longer than 10 s"},
      {"nothing at all", "# only a comment\n", "no sound defined"},
      {"global given twice", "peak -3\nfreq 440\npeak -2\n", "line 3: 'peak' is given twice"},
  };
  for (const Case& c : cases) {
    const std::string err = parseError(c.text);
    // Only a part of the message has to match, so some cases leave out the file name.
    EXPECT_NE(err.find(c.expect), std::string::npos) << c.what << ": got \"" << err << "\"";
  }
}

TEST(SfxParser, LayersNotesAndCommentsAreRead) {
  // The text mixes both uses of '#': after a space it starts a comment, yet in "C#5" it must stay
  // part of the note.
  const SfxDefinition def = SfxParser::parse(
      "# two layers\n"
      "echo 0.1 0.3 0.2\n"
      "wave pulse   # the first layer needs no 'layer' line\n"
      "duty 0.125\n"
      "freq C#5\n"
      "layer\n"
      "wave noise\n"
      "freq Bb3\n"
      "delay 0.2\n",
      "two.sfx");
  // Keys before the first 'layer' line fill an implied first layer, so one 'layer' line gives two
  // layers.
  ASSERT_EQ(def.layers.size(), 2u);
  EXPECT_EQ(def.layers[0].wave, Wave::Pulse);
  EXPECT_DOUBLE_EQ(def.layers[0].duty, 0.125);
  EXPECT_NEAR(def.layers[0].frequency, 554.37, 0.01);
  EXPECT_EQ(def.layers[1].wave, Wave::Noise);
  EXPECT_NEAR(def.layers[1].frequency, 233.08, 0.01);
  EXPECT_DOUBLE_EQ(def.layers[1].delay, 0.2);
  EXPECT_TRUE(def.echo.enabled());
}

// Expected pitches follow from start * 2^(semitones / 12), with slides given in semitones per
// second.
TEST(SfxSynth, PitchFollowsFrequencySlideAndArpeggio) {
  struct Case {
    const char* what;
    std::string text;
    double at;        // seconds
    double expectHz;  // pitch around that time
  };
  // The 0.6 s hold keeps the tone sounding past the latest measuring window, which ends at 0.52 s.
  const std::string tone = "wave square\nenv 0.001 0 1 0.6 0.01\n";
  // Slide: 220 Hz at 12 per second has risen 6 semitones after 0.5 s, giving 311.1 Hz. Repeat: at
  // 0.27 s only 0.02 s have passed since the restart at 0.25 s, so 300 Hz has risen 0.48 semitones
  // to 308.4 Hz. Without the cap, the maxfreq case would have reached 1200 Hz.
  const Case cases[] = {
      {"square at A4", tone + "freq A4\n", 0.3, 440.0},
      {"triangle at 1 kHz", "wave triangle\nenv 0.001 0 1 0.6 0.01\nfreq 1000\n", 0.3, 1000.0},
      {"sine slid up an octave per second", "wave sine\nenv 0.001 0 1 0.6 0.01\nfreq 220\nslide 12\n", 0.5,
       311.1},
      {"slide down", tone + "freq 880\nslide -24\n", 0.5, 440.0},
      {"second arpeggio step a fifth up", tone + "freq 400\narp 0.2 0 7\n", 0.35, 599.3},
      {"arpeggio holds its last step", tone + "freq 400\narp 0.1 0 12\n", 0.5, 800.0},
      {"looping arpeggio comes back round", tone + "freq 400\narp 0.1 0 12\narploop yes\n", 0.25, 400.0},
      {"repeat restarts the slide", tone + "freq 300\nslide 24\nrepeat 0.25\n", 0.27, 308.4},
      {"never above maxfreq", tone + "freq 300\nslide 48\nmaxfreq 500\n", 0.5, 500.0},
  };
  for (const Case& c : cases) {
    const AudioBuffer b = render(c.text);
    // The 40 ms window is centred on the wanted time, so a slide's rise and fall around it roughly
    // cancel out. For the repeat case it starts exactly at the restart.
    const double hz = pitchHz(b.samples, b.sampleRate, c.at - 0.02, c.at + 0.02);
    // Compared in semitones so that one tolerance, about 2 percent of the frequency, suits low and
    // high notes alike.
    EXPECT_NEAR(audiotest::semitones(c.expectHz, hz), 0.0, 0.35) << c.what << ": measured " << hz << " Hz";
  }
}

TEST(SfxSynth, LengthComesFromTheEnvelopeDelayAndMinimumFrequency) {
  // 0.01 + 0.1 + 0.2 + 0.19 = 0.5 s; the middle 0.5 is the sustain level and adds no time.
  EXPECT_NEAR(render("freq 440\nenv 0.01 0.1 0.5 0.2 0.19\n").seconds(), 0.5, 0.01);
  // The layer that ends last sets the length: 0.6 s delay plus 0.01 + 0.1 + 0.09 is 0.8 s, past
  // the first layer's 0.5 s.
  EXPECT_NEAR(
      render("freq 440\nenv 0.01 0.1 0.5 0.2 0.19\nlayer\nfreq 880\nenv 0.01 0 1 0.1 0.09\ndelay 0.6\n")
          .seconds(),
      0.8, 0.01);
  // Falling two octaves a second from 800 Hz passes 200 Hz at 1 s: the sound ends there.
  EXPECT_NEAR(render("freq 800\nslide -24\nminfreq 200\nenv 0.001 0 1 3 0.1\n").seconds(), 1.0, 0.02);
}

TEST(SfxSynth, NoiseIsRepeatableBySeedAndDiffersBetweenSeeds) {
  const std::string noise = "wave noise\nfreq 20000\nenv 0.001 0.1 0.5 0.1 0.1\n";
  // Exact equality of two separate renders: noise must depend on the seed alone and carry no state
  // from one render to the next.
  EXPECT_EQ(render(noise + "seed 7\n").samples, render(noise + "seed 7\n").samples);
  EXPECT_NE(render(noise + "seed 7\n").samples, render(noise + "seed 8\n").samples);
}

TEST(SfxSynth, LevelledToTheLoudnessTargetUnderThePeakCeiling) {
  // A steady square is as loud as its peak: the ceiling wins.
  AudioBuffer loud = render("wave square\nfreq 440\nenv 0.001 0 1 0.3 0.01\npeak -6\nloudness -3\n");
  // Reaching -3 dB loudness would push a square's peak to about -3 dB as well, above the -6 dB
  // ceiling.
  EXPECT_NEAR(20 * std::log10(audiotest::peak(loud.samples)), -6.0, 0.3);
  // A spiky sound reaches its loudness target with its peak below the ceiling.
  AudioBuffer quiet = render("wave sine\nfreq 440\nenv 0.001 0 1 0.3 0.01\npeak -1\nloudness -20\n");
  const double loudest =
      Mastering::loudness(quiet.samples, static_cast<std::size_t>(kLoudnessWindowSeconds * kSampleRate));
  // A sine at -20 dB RMS peaks near 0.14, so neither the -1 dB ceiling nor the 0.5 bound below
  // comes into play.
  EXPECT_NEAR(20 * std::log10(loudest), -20.0, 0.2);
  EXPECT_LT(audiotest::peak(quiet.samples), 0.5);
}

TEST(SfxSynth, EchoLengthensAndRepeats) {
  const std::string blip = "wave square\nfreq 660\nenv 0.001 0.02 0 0 0.01\n";
  const AudioBuffer dry = render(blip);
  const AudioBuffer wet = render(blip + "echo 0.1 0.5 0.5\n");
  // The dry blip lasts 0.031 s and the delay is 0.1 s, so the extra 0.25 s leaves room for more
  // than the second repeat.
  EXPECT_GT(wet.seconds(), dry.seconds() + 0.25);
  // The first repeat sits 0.1 s after the sound.
  EXPECT_GT(audiotest::rms(wet.samples, 4410, 882), 0.05);
  // From 0.05 to 0.07 s the blip is over and its first repeat has not begun, so there must be near
  // silence.
  EXPECT_LT(audiotest::rms(wet.samples, 2205, 882), 1e-3);
}
