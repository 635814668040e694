/*
 * Checks the path from song text through SongParser to SongRenderer's samples. Parser cases append
 * faulty lines to the shared header kHead and look for the right message and line number. Renderer
 * cases measure length, pitch, waveform and level at times worked out from the tempo: at 120 bpm a
 * step is 0.125 s and a bar of 16 steps is 2 s. ClipCheck supplies the verdict on the loop seam
 * and on one-shot endings.
 */
#include <gtest/gtest.h>

#include <string>

#include "AudioTestUtil.h"
#include "synth/ClipCheck.h"
#include "synth/SongParser.h"
#include "synth/SongRenderer.h"

using namespace synth;
using audiotest::noteHz;
using audiotest::pitchHz;

namespace {

// One square voice and a drum, enough to build every case on.
const std::string kHead =
    "tempo 120\n"
    "instrument sq\n  wave square\n  env 0.002 0.01 0.8 0.02\n  gate 1\nend\n"
    "instrument tri\n  wave triangle\nend\n"
    "drum k\n  wave sine\n  freq 100\n  env 0.001 0.05 0 0 0.01\nend\n";

// Returns the ParseError text, or an empty string when the song is accepted, so a case that
// wrongly parses fails its search.
std::string parseError(const std::string& text) {
  try {
    SongParser::parse(text, "bad.song");
  } catch (const ParseError& e) {
    return e.what();
  }
  return "";
}

// A ParseError is not caught here, so broken song text fails the test that called it.
AudioBuffer render(const std::string& text) {
  return SongRenderer::render(SongParser::parse(text, "t.song"));
}

}  // namespace

TEST(SongParser, ErrorsNameFileLineAndProblem) {
  struct Case {
    const char* what;
    std::string text;
    const char* expect;
  };
  const std::string ch = "channel a sq\nchannel d drums\n";
  // Some cases turn on numbers. Ten rounds of 1024 steps at 0.125 s make 1280 s, over the 600 s
  // limit. C9 is playable but C9 + 12 is not, so the error belongs to the section line that
  // transposes it. In C8+24+4 the middle note is the highest, so checking just the last one would
  // miss it.
  const Case cases[] = {
      {"bar line in the wrong place",
       kHead + ch + "pattern p\n  C4:4 D4:4 E4:4 |\nend\nsection s a=p\norder s\n",
       "line 18: bar line after 12 steps of pattern 'p', but a bar has 16"},
      {"unknown pattern", kHead + ch + "pattern p\n  C4:16\nend\nsection s a=q\norder s\n",
       "line 20: unknown pattern 'q'"},
      {"unknown section", kHead + ch + "pattern p\n  C4:16\nend\nsection s a=p\norder s t\n",
       "line 21: unknown section 't'"},
      {"unknown instrument", kHead + "channel a flute\n", "line 15: unknown instrument 'flute'"},
      {"instrument switch to nothing",
       kHead + ch + "pattern p\n  %flute C4:16\nend\nsection s a=p\norder s\n",
       "line 18: unknown instrument 'flute'"},
      {"section voice that does not exist",
       kHead + ch + "pattern p\n  C4:16\nend\nsection s a=p%horn\norder s\n",
       "line 20: unknown instrument 'horn' in 'a=p%horn'"},
      {"tie after a rest", kHead + ch + "pattern p\n  . - C4:14\nend\nsection s a=p\norder s\n",
       "line 18: a tie (-) must follow a note or drum"},
      {"note on a drum channel", kHead + ch + "pattern p\n  C4:16\nend\nsection s d=p\norder s\n",
       "line 18: 'C4:16' is not a drum of this song"},
      {"drum on a note channel", kHead + ch + "pattern p\n  k:16\nend\nsection s a=p\norder s\n",
       "line 18: 'k:16' is not a note"},
      {"unknown drum", kHead + ch + "pattern p\n  k x:15\nend\nsection s d=p\norder s\n", "unknown drum 'x'"},
      {"patterns that do not divide",
       kHead + ch + "pattern p\n  C4:16\nend\npattern q\n  k:12\nend\nsection s a=p d=q\norder s\n",
       "pattern 'q' (12 steps) does not divide section 's' (16 steps)"},
      {"transposed out of range", kHead + ch + "pattern p\n  C9:16\nend\nsection s a=p+12\norder s\n",
       "line 20: pattern 'p' transposed by 12 leaves the playable range at 'C9:16'"},
      {"block without end", kHead + ch + "pattern p\n  C4:16\nsection s a=p\norder s\n",
       "has no 'end' before this line"},
      {"bad length", kHead + ch + "pattern p\n  C4:0\nend\n",
       "bad token 'C4:0': length must be 1 .. 1024 steps"},
      {"no order", kHead + ch + "pattern p\n  C4:16\nend\nsection s a=p\n", "the song has no 'order' line"},
      {"header key twice", "tempo 100\ntempo 120\n", "line 2: 'tempo' is given twice"},
      {"hours of music", kHead + ch + "pattern p\n  C4:1024\nend\nsection s a=p\norder s s s s s s s s s s\n",
       "line 21: the song lasts 1280 s; at most 600 s"},
      {"chord written high note first", kHead + ch + "pattern p\n  C8+24+4:16\nend\nsection s a=p\norder s\n",
       "leaves the playable range at 'C8+24+4:16'"},
  };
  for (const Case& c : cases) {
    const std::string err = parseError(c.text);
    // A substring search: several cases leave out the file name, and some the line number too.
    EXPECT_NE(err.find(c.expect), std::string::npos) << c.what << ": got \"" << err << "\"";
  }
}

TEST(SongRenderer, LengthIsTheOrderedSectionsExactly) {
  // 120 bpm, 4 steps a beat: a step is 0.125 s. Sections of 16 and 32 steps, ordered a b a.
  const Song song = SongParser::parse(kHead +
                                          "channel a sq\n"
                                          "pattern one\n  C4:16\nend\npattern two\n  C4:16 E4:16\nend\n"
                                          "section a a=one\nsection b a=two\norder a b a\n",
                                      "t.song");
  // Section a counts twice: 16 + 32 + 16 = 64 steps.
  EXPECT_EQ(song.totalSteps(), 64);
  const AudioBuffer loop = SongRenderer::render(song);
  EXPECT_TRUE(loop.looping);
  // 64 steps of 0.125 s are 8 s to the sample. The last note's release must not lengthen a loop,
  // or the music would fall out of time at each pass.
  EXPECT_EQ(loop.size(), 8u * kSampleRate);
}

TEST(SongRenderer, NotesSoundAtTheirStepsWithTranspositionAndInstrument) {
  // Each section is one bar, so the plain pattern starts at 0 s, the one an octave up at 2 s and
  // the triangle one at 4 s. A4 fills the first second of a bar and C5 the rest.
  const AudioBuffer b = render(kHead +
                               "channel a sq\n"
                               "pattern p\n  A4:8 C5:4 -:4\nend\n"
                               "section s a=p\nsection up a=p+12\nsection tri a=p%tri\norder s up tri\n");
  const int sr = b.sampleRate;
  // The windows keep clear of note starts and ends, where an attack or release would disturb the
  // pitch reading.
  EXPECT_NEAR(pitchHz(b.samples, sr, 0.3, 0.9), 440.0, 2.0);
  EXPECT_NEAR(pitchHz(b.samples, sr, 1.1, 1.9), noteHz("C5"), 2.0);  // the tie holds C5 to the bar's end
  EXPECT_NEAR(pitchHz(b.samples, sr, 2.3, 2.9), 880.0, 4.0);
  EXPECT_NEAR(pitchHz(b.samples, sr, 4.3, 4.9), 440.0, 2.0);
  // The third section's triangle has far less energy in its upper harmonics than the square: its
  // sample-to-sample steps are small.
  auto roughness = [&](double from) {
    double sum = 0.0;
    const auto a = static_cast<std::size_t>(from * sr);
    // Sums the squared steps between neighbouring samples over 0.1 s; sharp edges, as in a square
    // wave, make it large.
    for (std::size_t i = a; i < a + 4410; ++i) {
      const double d = b.samples[i + 1] - b.samples[i];
      sum += d * d;
    }
    return sum;
  };
  // Both windows lie 0.3 s into a bar, on the same A4, so the difference comes from the waveform
  // and not from the pitch.
  EXPECT_LT(roughness(4.3), 0.2 * roughness(0.3));
}

TEST(SongRenderer, LoopSeamCarriesTheRingingOfTheEnd) {
  // The last note's release and the echo run past the end of the loop; played again from the
  // start, they must already be sounding there, so the seam neither clicks nor drops out.
  const AudioBuffer b = render(
      "tempo 120\necho 2 0.5 0.5\n"
      "instrument pad\n  wave triangle\n  env 0.01 0.1 0.8 0.6\n  gate 1\n  echo 1\nend\n"
      "channel a pad\npattern p\n  .:8 E4:8 |\nend\nsection s a=p\norder s\n");
  // The ringing must be mixed into the start, not appended: one bar stays exactly 2 s.
  ASSERT_EQ(b.size(), 2u * kSampleRate);
  // The pattern opens with eight steps of rest, so sound in the first 0.05 s can only come from
  // the end of the loop.
  EXPECT_GT(audiotest::rms(b.samples, 0, 2205), 0.01) << "the start is silent: the release was lost";
  const ClipVerdict v = ClipCheck::judge(b);
  // The streamed front() is evaluated only when ok() is false, so a passing verdict does not touch
  // an empty list.
  EXPECT_TRUE(v.ok()) << v.problems.front();
}

TEST(SongRenderer, OneShotSongsEndInSilenceAfterTheirTail) {
  const AudioBuffer b = render(
      kHead + "loop no\ntail 0.5\nchannel a sq\npattern p\n  C5:8 G4:8\nend\nsection s a=p\norder s\n");
  EXPECT_FALSE(b.looping);
  // The notes fill 2 s and the tail allows 0.5 s more. The result has to be shorter than the full
  // 2.5 s, yet must not cut into the last note by more than 0.05 s.
  EXPECT_GT(b.seconds(), 1.95);
  EXPECT_LT(b.seconds(), 2.5);
  EXPECT_TRUE(ClipCheck::judge(b).ok());
}

TEST(SongRenderer, ChordsCycleThroughTheirNotes) {
  // A4+12 is a chord of A4 and the note an octave above; 'arprate 10' plays its notes in turn, 0.1
  // s each.
  const AudioBuffer b =
      render(kHead +
             "instrument slow\n  wave square\n  arprate 10\n  gate 1\n  env 0.002 0 1 0.01\nend\n"
             "channel a slow\npattern p\n  A4+12:16\nend\nsection s a=p\norder s\n");
  // Ten notes a second: A4 for the first 0.1 s, then A5, then A4 again.
  EXPECT_NEAR(pitchHz(b.samples, b.sampleRate, 0.02, 0.09), 440.0, 6.0);
  // Each window starts 20 ms after a note change and stops 10 ms before the next, so it holds one
  // pitch only.
  EXPECT_NEAR(pitchHz(b.samples, b.sampleRate, 0.12, 0.19), 880.0, 12.0);
  // Back at A4, which shows that the cycle wraps round instead of holding its last note.
  EXPECT_NEAR(pitchHz(b.samples, b.sampleRate, 0.22, 0.29), 440.0, 6.0);
}
