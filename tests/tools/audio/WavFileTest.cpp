/*
 * Checks WavFile both ways: buffers are written and read back, and files built byte by byte test
 * the reader alone. The bytes come from header, a test may alter them, and writeBytes puts them in
 * the fixture's temporary folder. Bad files must fail with a message that names the problem, which
 * errorReading hands back as a string.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "synth/WavFile.h"

using namespace synth;
namespace fs = std::filesystem;

namespace {

class WavFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name in the path keeps tests of this fixture out of each other's folders.
    dir_ = fs::temp_directory_path() /
           ("hoplands_wav_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const fs::path p = dir_ / name;
    // Binary mode stops newline translation from altering sample bytes. The stream is a temporary,
    // closed at the end of the statement, so the file is complete when its path is returned.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p;
  }

  std::string errorReading(const fs::path& p) {
    try {
      WavFile::read(p);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    // Empty when the read succeeds, which makes the callers' search for a message fail.
    return "";
  }

  fs::path dir_;
};

// A minimal WAV header with the given format fields, followed by `dataBytes` of zeros.
std::vector<std::uint8_t> header(std::uint16_t format, std::uint16_t channels, std::uint16_t bits,
                                 std::uint32_t dataBytes, std::uint32_t claimedDataBytes) {
  // The data chunk's claimed size is separate from the bytes really appended, so a test can
  // describe a truncated file. The RIFF size further down still uses the real count.
  std::vector<std::uint8_t> b;
  b.reserve(44 + dataBytes);
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
  };
  // WAV numbers are little-endian: the low byte goes first, whatever the byte order of the
  // machine.
  auto u16 = [&](std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  tag("RIFF");
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(format);
  u16(channels);
  u32(44100);
  u32(44100u * channels * bits / 8);
  u16(static_cast<std::uint16_t>(channels * bits / 8));
  u16(bits);
  tag("data");
  u32(claimedDataBytes);
  b.resize(b.size() + dataBytes, 0);
  return b;
}

}  // namespace

TEST_F(WavFileTest, RoundTripKeepsSamplesRateAndLoopFlag) {
  for (bool looping : {false, true}) {
    AudioBuffer out;
    out.sampleRate = 22050;
    out.looping = looping;
    out.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f, 1.7f, -3.0f};  // the last two are beyond full scale
    const fs::path p = dir_ / "clip.wav";
    WavFile::write(p, out);
    const AudioBuffer in = WavFile::read(p);
    EXPECT_EQ(in.sampleRate, 22050);
    EXPECT_EQ(in.looping, looping);
    ASSERT_EQ(in.size(), out.size());
    // The six values within full scale may be off by one 16-bit step; the two beyond it are
    // checked separately.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(in.samples[i], out.samples[i], 1.0 / 32767) << i;
    EXPECT_FLOAT_EQ(in.samples[6], 1.0f);  // limited, not wrapped round
    EXPECT_FLOAT_EQ(in.samples[7], -1.0f);
    // Two bytes a sample: eight samples make 60 bytes, or 128 with the 68 bytes that a looping
    // clip adds.
    EXPECT_EQ(fs::file_size(p), 44u + 2 * out.size() + (looping ? 68u : 0u));
  }
}

TEST_F(WavFileTest, StereoIsAveragedToMono) {
  // Four data bytes are a single stereo frame, one 16-bit sample for each side.
  std::vector<std::uint8_t> b = header(1, 2, 16, 4, 4);
  const std::size_t data = b.size() - 4;
  b[data + 0] = 0x00;  // left  +16384
  b[data + 1] = 0x40;
  b[data + 2] = 0x00;  // right 0
  b[data + 3] = 0x00;
  const AudioBuffer in = WavFile::read(writeBytes("stereo.wav", b));
  ASSERT_EQ(in.size(), 1u);
  // 16384 is about half of full scale, and averaged with silence it gives 0.25. Adding the sides
  // or keeping only the left would give 0.5.
  EXPECT_NEAR(in.samples[0], 0.25, 1e-4);
}

TEST_F(WavFileTest, RejectsWhatItCannotRead) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* expect;
  };
  std::vector<std::uint8_t> notRiff = header(1, 1, 16, 4, 4);
  notRiff[0] = 'X';
  // The altered headers start from a readable mono 16-bit file. The format 3 case also has 32-bit
  // samples, so the format must be refused before the sample size is. The last case claims 4000
  // data bytes but holds 4.
  const Case cases[] = {
      {"not a RIFF file", notRiff, "not a RIFF/WAVE file"},
      {"too short to be anything", {'R', 'I', 'F', 'F'}, "not a RIFF/WAVE file"},
      {"compressed samples", header(3, 1, 32, 4, 4), "not PCM"},
      {"8-bit samples", header(1, 1, 8, 4, 4), "only 16-bit"},
      {"data chunk longer than the file", header(1, 1, 16, 4, 4000), "runs past the end"},
  };
  for (const Case& c : cases) {
    // Each case overwrites the same file, since opening the stream for writing empties it first.
    const std::string err = errorReading(writeBytes("bad.wav", c.bytes));
    EXPECT_NE(err.find(c.expect), std::string::npos) << c.what << ": got \"" << err << "\"";
  }
  EXPECT_NE(errorReading(dir_ / "missing.wav").find("cannot open"), std::string::npos);
}
