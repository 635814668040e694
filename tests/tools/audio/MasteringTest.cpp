/*
 * Checks Mastering on made-up sample vectors. One test sends a ramp through softLimit and inspects
 * the resulting curve sample by sample; the other levels the same sparse clicks with level and
 * levelSoft and compares the loudness reached. These calls change their vector in place, so a copy
 * is made first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AudioTestUtil.h"
#include "synth/Mastering.h"

using namespace synth;

TEST(Mastering, SoftLimitKeepsQuietSamplesAndBendsLoudOnesUnderTheCeiling) {
  std::vector<float> ramp;
  for (int i = -400; i <= 400; ++i) ramp.push_back(static_cast<float>(i) / 100.0f);  // -4 .. 4
  std::vector<float> bent = ramp;
  Mastering::softLimit(bent, -6.0);  // ceiling about 0.501
  const double ceiling = Mastering::dbToGain(-6.0);
  for (std::size_t i = 0; i < ramp.size(); ++i) {
    // Up to half the ceiling, about 0.25 here, samples must come back bit for bit; bending is
    // allowed only above that.
    if (std::fabs(ramp[i]) <= 0.5 * ceiling) {
      EXPECT_EQ(bent[i], ramp[i]) << ramp[i];
    }
    EXPECT_LE(std::fabs(bent[i]), ceiling + 1e-6) << ramp[i];
    EXPECT_EQ(std::signbit(bent[i]), std::signbit(ramp[i])) << ramp[i];
    if (i > 0) {
      EXPECT_GE(bent[i], bent[i - 1]) << "the curve must keep the order of samples";
      // Ramp neighbours are 0.01 apart, so a larger step would mean the curve is steeper than its
      // input.
      EXPECT_LE(bent[i] - bent[i - 1], 0.0101f) << "no jump at the knee";
    }
  }
}

TEST(Mastering, LevelSoftReachesTheLoudnessOfSparseHits) {
  // Short full-strength clicks in a quiet bed: the plain level stops at the peak ceiling, the soft
  // one gets closer to the loudness target and still stays under the ceiling.
  std::vector<float> sparse(44100, 0.0f);
  for (std::size_t i = 0; i < sparse.size(); ++i)
    sparse[i] = 0.05f * static_cast<float>(std::sin(0.06 * double(i)));
  for (std::size_t i = 0; i < sparse.size(); i += 4410) sparse[i] = 1.0f;
  std::vector<float> plain = sparse;
  Mastering::level(plain, -3.0, -17.0, 0);
  Mastering::levelSoft(sparse, -3.0, -17.0, 6.0);
  const double plainDb = 20 * std::log10(audiotest::rms(plain, 0, plain.size()));
  const double softDb = 20 * std::log10(audiotest::rms(sparse, 0, sparse.size()));
  // The input sits near -28 dB RMS with peaks at 1.0; pulling those under -3 dB leaves the plain
  // level near -31 dB, far from -17.
  EXPECT_GT(softDb, plainDb + 4.0);
  EXPECT_LE(audiotest::peak(sparse), Mastering::dbToGain(-3.0) + 1e-6);
}
