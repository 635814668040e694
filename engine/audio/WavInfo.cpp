/*
 * Walks the chunks of a RIFF/WAVE file to learn the sample layout and duration without loading the
 * samples. read() checks the file header, then takes chunks in turn: the format chunk goes to
 * readFormat(), unknown ones are skipped, and the data chunk ends the walk. The format has to come
 * before the data, because the duration is computed from it.
 */
#include "engine/audio/WavInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {

namespace {

uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

bool readFormat(std::ifstream& in, uint32_t size, WavInfo& out, std::string& error) {
  unsigned char fmt[16];
  if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) {
    error = "format chunk too short";
    return false;
  }
  const uint16_t tag = le16(fmt);
  if (tag != kFormatPcm && tag != kFormatFloat && tag != kFormatExtensible) {
    error = "not PCM samples (format " + std::to_string(tag) + ")";
    return false;
  }
  out.channels = le16(fmt + 2);
  out.sampleRate = static_cast<int>(le32(fmt + 4));
  out.bitsPerSample = le16(fmt + 14);
  // These limits also protect read(): with at least one channel, 8 bits and a nonzero rate,
  // neither of its divisions can meet a zero.
  if (out.channels < 1 || out.channels > 8 || out.sampleRate < 1000 || out.sampleRate > 384000 ||
      (out.bitsPerSample != 8 && out.bitsPerSample != 16 && out.bitsPerSample != 24 &&
       out.bitsPerSample != 32)) {
    error = "unsupported sample layout";
    return false;
  }
  // Chunks are padded to an even length, so the pad byte is skipped too: size 18 skips 2 more
  // bytes, size 17 skips 1 plus the pad.
  in.seekg(size - 16 + (size & 1), std::ios::cur);
  return true;
}

}  // namespace

bool WavInfo::read(const std::string& path, WavInfo& out, std::string& error) {
  out = WavInfo{};
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "no such file";
    return false;
  }
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  bool haveFormat = false;
  unsigned char head[8];
  while (in.read(reinterpret_cast<char*>(head), 8)) {
    const uint32_t size = le32(head + 4);
    if (std::memcmp(head, "fmt ", 4) == 0) {
      if (!readFormat(in, size, out, error)) return false;
      haveFormat = true;
    } else if (std::memcmp(head, "data", 4) == 0) {
      if (!haveFormat) {
        error = "samples before the format chunk";
        return false;
      }
      // A truncated file holds fewer samples than its header claims; count what is there.
      const auto start = in.tellg();
      in.seekg(0, std::ios::end);
      const auto available = static_cast<unsigned long long>(in.tellg() - start);
      out.dataBytes = size < available ? size : available;
      // Two channels of 16 bits make 4-byte frames, so 176400 bytes at 44100 Hz are 44100 frames,
      // or 1 second. The integer division drops a partial last frame.
      const unsigned frameBytes = static_cast<unsigned>(out.channels) * (out.bitsPerSample / 8);
      out.seconds = static_cast<double>(out.dataBytes / frameBytes) / out.sampleRate;
      return true;
    } else {
      // Widened before adding the pad byte, so a size near the 32-bit limit cannot wrap to a small
      // skip.
      in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
    }
  }
  error = haveFormat ? "no sample data" : "no format chunk";
  return false;
}

}  // namespace eng
