/*
 * Writes generated sine tones with OggFile, reads them back and compares length, rate, pitch,
 * level and loop flag, then checks file size and error messages. The fixture gives a test its own
 * temporary folder and removes it afterwards. Failed reads are turned into strings by
 * errorReading, so the tests can search the message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AudioTestUtil.h"
#include "synth/OggFile.h"
#include "synth/WavFile.h"

using namespace synth;
namespace fs = std::filesystem;

namespace {

class OggFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so different tests running side by side do not delete
    // each other's files in TearDown.
    dir_ = fs::temp_directory_path() /
           ("hoplands_ogg_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string errorReading(const fs::path& p) {
    try {
      OggFile::read(p);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    // An empty string means the read succeeded; the callers search it for a message, find nothing
    // and fail.
    return "";
  }

  fs::path dir_;
};

// A sine of amplitude 0.5, so its RMS is about 0.354. A looping tone joins smoothly only if hz
// times seconds is whole, as in 220 * 2.0 = 440 cycles.
AudioBuffer tone(double hz, double seconds, int rate, bool looping) {
  AudioBuffer b;
  b.sampleRate = rate;
  b.looping = looping;
  const auto n = static_cast<std::size_t>(seconds * rate);
  for (std::size_t i = 0; i < n; ++i)
    b.samples.push_back(static_cast<float>(0.5 * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate)));
  return b;
}

}  // namespace

TEST_F(OggFileTest, RoundTripKeepsLengthRatePitchLevelAndLoopFlag) {
  struct Case {
    double hz, seconds;
    int rate;
    bool looping;
  } cases[] = {
      {440, 1.0, 44100, false}, {880, 0.05, 44100, false}, {220, 2.0, 22050, true}, {660, 0.5, 44100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hz) + " Hz, " + std::to_string(c.seconds) + " s");
    const AudioBuffer in = tone(c.hz, c.seconds, c.rate, c.looping);
    const fs::path p = dir_ / "clip.ogg";
    OggFile::write(p, in);
    const AudioBuffer out = OggFile::read(p);
    EXPECT_EQ(out.size(), in.size()) << "no samples gained or lost at either end";
    EXPECT_EQ(out.sampleRate, c.rate);
    EXPECT_EQ(out.looping, c.looping);
    // Pitch is measured 10 ms in from both ends; even the 0.05 s case keeps 30 ms, about 26 cycles
    // of 880 Hz.
    EXPECT_NEAR(audiotest::pitchHz(out.samples, c.rate, 0.01, c.seconds - 0.01), c.hz, c.hz * 0.01);
    EXPECT_NEAR(audiotest::rms(out.samples, 0, out.size()), audiotest::rms(in.samples, 0, in.size()), 0.02);
  }
}

TEST_F(OggFileTest, IsMuchSmallerThanTheSamples) {
  const AudioBuffer in = tone(440, 4.0, 44100, true);
  OggFile::write(dir_ / "clip.ogg", in);
  WavFile::write(dir_ / "clip.wav", in);
  // Four seconds are 176400 samples, or 352800 bytes as 16-bit WAV before headers, so the Ogg must
  // stay near 70 kB or less.
  EXPECT_LT(fs::file_size(dir_ / "clip.ogg") * 5, fs::file_size(dir_ / "clip.wav"));
}

TEST_F(OggFileTest, RefusesWhatIsNotOggVorbis) {
  WavFile::write(dir_ / "clip.wav", tone(440, 0.1, 44100, false));
  // Starts with the real Ogg page marker, so looking at the first four bytes is not enough to
  // refuse it. The temporary stream closes at the end of the statement, before the file is read.
  std::ofstream(dir_ / "junk.ogg") << "OggS but nothing after";
  EXPECT_NE(errorReading(dir_ / "clip.wav").find("not an Ogg Vorbis file"), std::string::npos);
  EXPECT_NE(errorReading(dir_ / "junk.ogg").find("not an Ogg Vorbis file"), std::string::npos);
  EXPECT_NE(errorReading(dir_ / "missing.ogg").find("cannot open"), std::string::npos);
}

TEST_F(OggFileTest, WritingIntoAMissingFolderFailsWithTheName) {
  try {
    OggFile::write(dir_ / "no" / "such" / "clip.ogg", tone(440, 0.1, 44100, false));
    // Reached only if write returns without throwing.
    FAIL() << "wrote into a missing folder";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("clip.ogg"), std::string::npos) << e.what();
  }
}
