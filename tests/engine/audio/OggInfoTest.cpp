/*
 * Checks the reader that takes channel count, sample rate and length from an Ogg Vorbis file
 * without decoding any audio. The helpers build the bytes by hand: a header page with the
 * identification packet, then audio pages whose bodies are mere filler. The length is the last
 * usable granule position of the stream divided by the rate, so the granules a test picks decide
 * the seconds it expects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/OggInfo.h"
#include "tests/engine/audio/WavWriter.h"

namespace {

// One Ogg page around `body` (the checksum is left at zero: the reader never needs it).
std::string page(uint64_t granule, uint32_t serial, const std::string& body) {
  std::string p = "OggS";
  p += '\0';  // version
  p += '\0';  // header type
  // Both numbers go out lowest byte first, as Ogg stores them: serial 0x1234 becomes 34 12 00 00.
  for (int i = 0; i < 8; ++i) p += static_cast<char>((granule >> (8 * i)) & 0xFF);
  for (int i = 0; i < 4; ++i) p += static_cast<char>((serial >> (8 * i)) & 0xFF);
  p += std::string(8, '\0');  // sequence number and checksum
  // A packet's length is a run of 255s closed by a smaller value: 300 bytes give 255 and 45, and
  // an exact multiple of 255 still needs a closing 0. The count of these values must fit one byte,
  // so a body may hold at most 65024 bytes.
  std::string lacing;
  std::size_t left = body.size();
  while (left >= 255) {
    lacing += static_cast<char>(255);
    left -= 255;
  }
  lacing += static_cast<char>(left);
  p += static_cast<char>(lacing.size());
  return p + lacing + body;
}

// The identification packet of a Vorbis stream.
std::string identification(int channels, uint32_t rate, uint32_t version = 0) {
  // The hex escape ends at v, which is no hex digit, so this is the byte 1 followed by six
  // letters.
  std::string b = "\x01vorbis";
  for (int i = 0; i < 4; ++i) b += static_cast<char>((version >> (8 * i)) & 0xFF);
  b += static_cast<char>(channels);
  for (int i = 0; i < 4; ++i) b += static_cast<char>((rate >> (8 * i)) & 0xFF);
  return b + std::string(15, '\0');  // bitrates, block sizes, framing
}

constexpr uint32_t kSerial = 0x1234;
constexpr uint64_t kNoPacketEnds = ~uint64_t{0};

std::string file(int channels, uint32_t rate, std::vector<std::pair<uint64_t, uint32_t>> audioPages) {
  std::string f = page(0, kSerial, identification(channels, rate));
  // The filler repeats the first letter of the OggS page mark, so a search for the last page meets
  // many false starts.
  for (auto [granule, serial] : audioPages) f += page(granule, serial, std::string(300, 'O'));
  return f;
}

TEST(OggInfo, RateChannelsAndLengthComeFromTheFirstAndLastPages) {
  struct Case {
    const char* what;
    std::string bytes;
    int channels;
    int rate;
    double seconds;
  } cases[] = {
      {"mono", file(1, 44100, {{44100, kSerial}, {88200, kSerial}}), 1, 44100, 2.0},
      {"stereo, long pages of 'O's", file(2, 22050, {{11025, kSerial}}), 2, 22050, 0.5},
      // A page on which no packet ends carries no position; the one before it counts.
      {"unfinished last page", file(1, 44100, {{22050, kSerial}, {kNoPacketEnds, kSerial}}), 1, 44100, 0.5},
      {"another stream's page at the end", file(1, 44100, {{44100, kSerial}, {999999, 77}}), 1, 44100, 1.0},
  };
  for (const Case& c : cases) {
    eng::OggInfo info;
    std::string error;
    ASSERT_TRUE(eng::OggInfo::parse(c.bytes, info, error)) << c.what << ": " << error;
    EXPECT_EQ(info.channels, c.channels) << c.what;
    EXPECT_EQ(info.sampleRate, c.rate) << c.what;
    // For the mono case 88200 / 44100 is 2.0. Counting the foreign page with serial 77 would give
    // about 22.7 s instead of 1.0.
    EXPECT_DOUBLE_EQ(info.seconds, c.seconds) << c.what;
  }
}

TEST(OggInfo, ALongFileIsReadFromItsEnds) {
  wavtest::TempFolder dir("ogginfo");
  std::string big = page(0, kSerial, identification(1, 44100));
  // 400 pages of 4410 samples are 1,764,000 samples, or 40 s at 44100 Hz, in a file of about 1.6
  // MB.
  for (int i = 1; i <= 400; ++i)
    big += page(static_cast<uint64_t>(i) * 4410, kSerial, std::string(4000, 'x'));
  wavtest::writeFile(dir.path() / "long.ogg", std::vector<char>(big.begin(), big.end()));
  eng::OggInfo info;
  std::string error;
  ASSERT_TRUE(eng::OggInfo::read((dir.path() / "long.ogg").string(), info, error)) << error;
  EXPECT_DOUBLE_EQ(info.seconds, 40.0);
}

TEST(OggInfo, DamagedFilesAreRefusedWithAReason) {
  const std::string good = file(1, 44100, {{44100, kSerial}});
  std::string notVorbis = good;
  // The first page has a 27-byte header and one length byte, so its body starts at 28; byte 28 is
  // the packet type and 29 the v of vorbis.
  notVorbis[28 + 1] = 'V';
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "not an Ogg file"},
      {"a WAV",
       [] {
         // Held in a variable because both iterators must come from the same vector.
         auto w = wavtest::wavBytes(0.1);
         return std::string(w.begin(), w.end());
       }(),
       "not an Ogg file"},
      {"cut inside the first page", good.substr(0, 40), "not an Ogg file"},
      {"another codec", notVorbis, "not a Vorbis stream"},
      {"no channels", file(0, 44100, {{44100, kSerial}}), "unsupported Vorbis header"},
      {"absurd rate", file(1, 7, {{44100, kSerial}}), "unsupported Vorbis header"},
      {"unknown Vorbis version", page(0, kSerial, identification(1, 44100, 3)), "unsupported Vorbis header"},
      {"only headers", file(1, 44100, {}), "no samples"},
      {"cut inside the last page", good.substr(0, good.size() - 10), "no samples"},
  };
  // Where a cut falls decides the reason: 40 bytes end inside the first page, while losing the
  // last 10 spoils just the audio page and leaves a good header with no samples.
  for (const Case& c : cases) {
    eng::OggInfo info;
    std::string error;
    EXPECT_FALSE(eng::OggInfo::parse(c.bytes, info, error)) << c.what;
    EXPECT_EQ(error, c.reason) << c.what;
  }
  eng::OggInfo info;
  std::string error;
  EXPECT_FALSE(eng::OggInfo::read("/nonexistent/clip.ogg", info, error));
  EXPECT_EQ(error, "no such file");
}

}  // namespace
