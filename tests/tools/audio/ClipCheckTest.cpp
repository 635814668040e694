/*
 * Checks the judge that looks for audible faults in finished clips. sine() makes a clean tone, the
 * tests damage it in one particular way, and hasProblem() looks for the matching words in the
 * verdict. Clean clips must pass with no problem at all, including two that resemble faulty ones:
 * single samples at full scale and a loop that restarts on a loud note.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "synth/ClipCheck.h"

using namespace synth;

namespace {

constexpr double kPi = 3.141592653589793;

// A sine of `periods` whole periods over `seconds`, so it repeats seamlessly when looping.
AudioBuffer sine(double hz, double seconds, double amplitude, bool looping) {
  AudioBuffer b;
  b.looping = looping;
  const auto n = static_cast<std::size_t>(seconds * b.sampleRate);
  b.samples.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    b.samples[i] =
        static_cast<float>(amplitude * std::sin(2.0 * kPi * hz * static_cast<double>(i) / b.sampleRate));
  }
  return b;
}

// Searches the whole list, since one damaged clip may be reported for several problems.
bool hasProblem(const ClipVerdict& v, const std::string& word) {
  for (const std::string& p : v.problems) {
    if (p.find(word) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

TEST(ClipCheck, CleanLoopAndFadedOneShotPass) {
  // 441 Hz fits exactly 441 periods into one second at 44.1 kHz.
  EXPECT_TRUE(ClipCheck::judge(sine(441.0, 1.0, 0.5, true)).ok());
  // 0.3 s holds 132.3 periods, so the wave does not end on a whole one; the fade down to almost
  // zero is what makes the ending clean.
  AudioBuffer shot = sine(441.0, 0.3, 0.5, false);
  for (std::size_t i = 0; i < shot.size(); ++i)
    shot.samples[i] *= static_cast<float>(1.0 - double(i) / shot.size());
  // The streamed message is evaluated only on failure, so front() is not called on the empty list
  // of a passing clip.
  EXPECT_TRUE(ClipCheck::judge(shot).ok()) << ClipCheck::judge(shot).problems.front();
}

TEST(ClipCheck, FindsEachFault) {
  struct Case {
    const char* what;
    AudioBuffer clip;
    const char* expect;
  };
  AudioBuffer quiet = sine(441.0, 1.0, 0.005, true);
  // Clamping a 1.6 sine flattens everything above 1 / 1.6 = 0.625 of its height, about 28 samples
  // in a row in each half wave of 50.
  AudioBuffer clipped = sine(441.0, 1.0, 1.6, true);
  for (float& s : clipped.samples) s = std::clamp(s, -1.0f, 1.0f);
  AudioBuffer seamClick = sine(441.0, 1.0, 0.5, true);  // cut a quarter wave short: the seam jumps
  // A period is 100 samples. With 25 removed the loop ends near -0.5 and restarts at 0.
  seamClick.samples.resize(seamClick.size() - 25);
  AudioBuffer chopped = sine(441.0, 1.0, 0.5, true);  // loud to the very end, silent at the start
  // The last sample is still close to zero, so there is no jump at the seam; what gives the fault
  // away is 0.1 s of silence after a loud ending.
  for (std::size_t i = 0; i < 4410; ++i) chopped.samples[i] = 0.0f;
  // Unlike the faded one-shot above, this one keeps its full level up to the last sample.
  AudioBuffer abrupt = sine(441.0, 0.3, 0.5, false);
  abrupt.samples.resize(abrupt.size() - 30);
  const Case cases[] = {
      {"silence", AudioBuffer{kSampleRate, std::vector<float>(4410, 0.0f), false}, "silent"},
      {"too quiet to hear", quiet, "silent"},
      {"flattened against full scale", clipped, "clipped"},
      {"loop that does not meet itself", seamClick, "click at the loop seam"},
      {"loop chopped off mid-note", chopped, "loudness drops at the loop seam"},
      {"one-shot cut mid-wave", abrupt, "ends abruptly"},
      {"no samples at all", AudioBuffer{}, "silent"},
  };
  for (const Case& c : cases) {
    ClipVerdict v = ClipCheck::judge(c.clip);
    EXPECT_TRUE(hasProblem(v, c.expect)) << c.what << ": expected '" << c.expect << "', got "
                                         << (v.ok() ? std::string("no problem") : v.problems.front());
  }
}

TEST(ClipCheck, SingleSamplesAtFullScaleAreNotClipping) {
  AudioBuffer b = sine(441.0, 1.0, 0.5, true);
  // The two peaks lie 1000 samples apart, so the longest run is 1. The spikes may count as another
  // kind of problem, which is why the test asks about "clipped" alone.
  b.samples[1000] = 1.0f;
  b.samples[2000] = -1.0f;
  const ClipStats st = ClipCheck::measure(b);
  EXPECT_EQ(st.longestFullScaleRun, 1u);
  EXPECT_FALSE(hasProblem(ClipCheck::judge(b, st), "clipped"));
}

TEST(ClipCheck, ANoteStartingOnTheLoopPointIsNoFault) {
  // Quiet end, loud downbeat: the loop restarts on a note, just as the notes inside the loop start.
  AudioBuffer b = sine(441.0, 2.0, 0.5, true);
  for (std::size_t i = 0; i < b.size(); ++i) {
    // Four beats of 0.5 s, each fading out over 0.4 s and then silent for 0.1 s. The level jumps
    // at the seam just as it does at the three beats inside the loop.
    const double inBeat = std::fmod(static_cast<double>(i) / b.sampleRate, 0.5);
    b.samples[i] *= static_cast<float>(inBeat < 0.4 ? 1.0 - inBeat / 0.4 : 0.0);
  }
  EXPECT_TRUE(ClipCheck::judge(b).ok()) << ClipCheck::judge(b).problems.front();
}

TEST(ClipCheck, MeasuresLevels) {
  const ClipStats st = ClipCheck::measure(sine(441.0, 1.0, 0.5, true));
  // An amplitude of 0.5 is 20 * log10(0.5) = -6.02 dB, and a sine's RMS lies a factor of the
  // square root of 2 lower, at -9.03 dB.
  EXPECT_NEAR(st.peakDb, -6.02, 0.05);
  EXPECT_NEAR(st.rmsDb, -9.03, 0.05);
  EXPECT_NEAR(st.seconds, 1.0, 1e-9);
  // Even a perfect loop steps by one sample at the seam, here about 0.5 * 2 * pi / 100 = 0.031, so
  // the limit cannot be zero.
  EXPECT_LT(st.seamJump, 0.05);
}
