/*
 * Checks that eng::WavInfo::read takes length, channel count and rate from a WAV file, and that it
 * turns down damaged input with a message. Test bytes come from the wavtest helpers, go into a
 * TempFolder local to the test, and are read back by path. The patches and cuts made here rely on
 * the writer's fixed layout, a 44-byte header followed by samples.
 */
#include <gtest/gtest.h>

#include "engine/audio/WavInfo.h"
#include "tests/engine/audio/WavWriter.h"

namespace {

using wavtest::TempFolder;

TEST(WavInfo, LengthFollowsRateChannelsAndSampleSize) {
  TempFolder dir("wavinfo");
  struct Case {
    double seconds;
    int rate, channels, bits;
  } cases[] = {{1.5, 22050, 1, 16}, {0.25, 44100, 2, 16}, {2.0, 8000, 1, 8}, {0.01, 44100, 1, 16}};
  for (auto& c : cases) {
    const auto path = dir.path() / "clip.wav";
    wavtest::writeWav(path, c.seconds, c.rate, c.channels, c.bits);
    eng::WavInfo info;
    std::string error;
    ASSERT_TRUE(eng::WavInfo::read(path.string(), info, error)) << error;
    // The writer rounds to whole sample frames, so a length may be off by a fraction of one frame.
    EXPECT_NEAR(info.seconds, c.seconds, 1.0 / c.rate);
    EXPECT_EQ(info.channels, c.channels);
    EXPECT_EQ(info.sampleRate, c.rate);
  }
}

TEST(WavInfo, TruncatedSamplesCountOnlyWhatIsThere) {
  TempFolder dir("wavinfo");
  auto bytes = wavtest::wavBytes(1.0, 10000);
  bytes.resize(44 + 10000);  // half of the promised 20000 bytes of samples
  wavtest::writeFile(dir.path() / "cut.wav", bytes);
  eng::WavInfo info;
  std::string error;
  ASSERT_TRUE(eng::WavInfo::read((dir.path() / "cut.wav").string(), info, error)) << error;
  // The 10000 bytes left are 5000 two-byte frames, 0.5 s at 10000 Hz, though the header still
  // promises a full second.
  EXPECT_NEAR(info.seconds, 0.5, 1e-4);
}

TEST(WavInfo, DamagedFilesAreRefusedWithAReason) {
  TempFolder dir("wavinfo");
  const auto good = wavtest::wavBytes(0.1);
  auto withFormat = [&](uint16_t tag) {
    auto b = good;
    // The format tag sits at offset 20: 12 bytes of RIFF header, 8 of chunk header, then the tag,
    // low byte first.
    b[20] = static_cast<char>(tag & 0xFF);
    b[21] = static_cast<char>(tag >> 8);
    return b;
  };
  auto zeroChannels = good;
  // Low byte of the channel count; the high byte is already 0 for mono.
  zeroChannels[22] = 0;
  // "data" chunk header moved in front of "fmt ".
  std::vector<char> dataFirst(good.begin(), good.begin() + 12);
  wavtest::putTag(dataFirst, "data");
  // A zero length puts the real format chunk directly after this header.
  wavtest::put32(dataFirst, 0);
  dataFirst.insert(dataFirst.end(), good.begin() + 12, good.end());
  struct Case {
    const char* what;
    std::vector<char> bytes;
  } cases[] = {
      {"empty", {}},
      {"not riff", std::vector<char>(good.begin() + 4, good.end())},
      {"only the riff header", std::vector<char>(good.begin(), good.begin() + 12)},
      {"compressed samples", withFormat(2)},
      {"no channels", zeroChannels},
      {"samples before format", dataFirst},
      {"format without samples", std::vector<char>(good.begin(), good.begin() + 36)},
  };
  for (auto& c : cases) {
    const auto path = dir.path() / "bad.wav";
    wavtest::writeFile(path, c.bytes);
    eng::WavInfo info;
    std::string error;
    EXPECT_FALSE(eng::WavInfo::read(path.string(), info, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  eng::WavInfo info;
  std::string error;
  EXPECT_FALSE(eng::WavInfo::read((dir.path() / "absent.wav").string(), info, error));
}

}  // namespace
