// Sample-rate conversion for the smaller audio set: pitch and level kept, nothing above the new
// limit folding back, loops still seamless.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "AudioTestUtil.h"
#include "synth/Resample.h"

using namespace synth;

namespace {

AudioBuffer tone(double hz, std::size_t n, int rate, bool looping, double phase = 0) {
  AudioBuffer b;
  b.sampleRate = rate;
  b.looping = looping;
  for (std::size_t i = 0; i < n; ++i)
    b.samples.push_back(
        static_cast<float>(0.5 * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate + phase)));
  return b;
}

// Largest step between neighbouring samples over the whole loop, the seam included.
double largestStep(const std::vector<float>& s, bool acrossSeam) {
  double step = 0;
  for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(double(s[i]) - s[i - 1]));
  if (acrossSeam) step = std::max(step, std::fabs(double(s.front()) - s.back()));
  return step;
}

}  // namespace

TEST(Resample, KeepsPitchLevelAndLength) {
  struct Case {
    double hz;
    int from, to;
  } cases[] = {{440, 44100, 22050}, {3000, 44100, 22050}, {440, 44100, 32000}, {1000, 22050, 44100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hz) + " Hz, " + std::to_string(c.from) + " -> " + std::to_string(c.to));
    const AudioBuffer in = tone(c.hz, static_cast<std::size_t>(c.from), c.from, false);
    const AudioBuffer out = resample(in, c.to);
    EXPECT_EQ(out.sampleRate, c.to);
    EXPECT_EQ(out.size(), static_cast<std::size_t>(c.to));
    EXPECT_NEAR(audiotest::pitchHz(out.samples, c.to, 0.05, 0.95), c.hz, c.hz * 0.005);
    const std::size_t mid = out.size() / 4;
    EXPECT_NEAR(audiotest::rms(out.samples, mid, out.size() / 2), 0.5 / std::sqrt(2.0), 0.01);
  }
}

TEST(Resample, DropsWhatTheLowerRateCannotHoldInsteadOfFoldingItBack) {
  // 15 kHz at 22050 Hz would come back as a 7050 Hz whistle.
  const AudioBuffer out = resample(tone(15000, 44100, 44100, false), 22050);
  EXPECT_LT(audiotest::rms(out.samples, 1000, out.size() - 2000), 0.005);
}

TEST(Resample, ALoopStaysSeamless) {
  // A cosine at its crest where the 0.5 s loop meets itself (440 Hz fits it 220 times): the seam
  // is as smooth as the inside, and the crest keeps its height only if the end runs into the start.
  const AudioBuffer out = resample(tone(440, 22050, 44100, true, M_PI / 2), 22050);
  EXPECT_TRUE(out.looping);
  ASSERT_EQ(out.size(), 11025u);
  EXPECT_LE(std::fabs(double(out.samples.front()) - out.samples.back()),
            largestStep(out.samples, false) * 1.01);
  EXPECT_NEAR(out.samples.front(), 0.5, 0.01);
  // A clip that does not loop has silence before its start, not its own end.
  const AudioBuffer once = resample(tone(440, 22050, 44100, false, M_PI / 2), 22050);
  EXPECT_LT(once.samples.front(), 0.45);
}

TEST(Resample, SameRateIsACopyAndABadRateIsRefused) {
  const AudioBuffer in = tone(440, 1000, 44100, true);
  const AudioBuffer same = resample(in, 44100);
  EXPECT_EQ(same.samples, in.samples);
  EXPECT_TRUE(same.looping);
  EXPECT_THROW(resample(in, 0), std::invalid_argument);
  EXPECT_THROW(resample(in, -22050), std::invalid_argument);
}
