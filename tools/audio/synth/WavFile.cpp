/*
 * Converts clips between in-memory float samples and 16-bit PCM RIFF/WAVE bytes. Writing assembles
 * the complete file in one byte vector, patches the RIFF size once the length is known, and only
 * then opens the destination. Reading loads the whole file and walks its chunks in order, filling
 * the buffer as it goes and skipping chunk types it doesn't use. Both directions share a full
 * scale of 32767 and go through little-endian byte helpers, so the host's byte order doesn't
 * matter.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace synth {
namespace {

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
}

// Copies exactly four characters and no terminator, so the tag must have at least four; "fmt "
// needs its trailing space.
void putTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Each byte is widened to unsigned before shifting, because a top byte of 0x80 or more shifted by
// 24 would reach the sign bit of an int.
std::uint32_t get32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Clamps first so that overshoot saturates instead of wrapping. The scale is symmetric: -1.0 gives
// -32767, and -32768 is never produced. 0.5 becomes 16383.5 and rounds away from zero to 16384.
std::int16_t toPcm(float s) {
  double v = std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0;
  return static_cast<std::int16_t>(std::lround(v));
}

}  // namespace

void WavFile::write(const std::filesystem::path& path, const AudioBuffer& buffer) {
  const auto frames = static_cast<std::uint32_t>(buffer.samples.size());
  const std::uint32_t dataBytes = frames * 2;
  std::vector<std::uint8_t> out;
  out.reserve(dataBytes + 128);
  putTag(out, "RIFF");
  put32(out, 0);  // patched below
  putTag(out, "WAVE");

  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<std::uint32_t>(buffer.sampleRate));
  // Bytes per second, then bytes per frame: one channel of two bytes makes a frame 2 bytes.
  put32(out, static_cast<std::uint32_t>(buffer.sampleRate) * 2);
  put16(out, 2);
  put16(out, 16);

  // An empty clip gets no loop, since the inclusive end frame would wrap below zero; it therefore
  // reads back as a one-shot.
  if (buffer.looping && frames > 0) {
    putTag(out, "smpl");
    // Nine 32-bit header fields (36 bytes) plus one loop record of six (24). The size must match
    // the fields written below, or readers lose their place before the data chunk.
    put32(out, 36 + 24);
    put32(out, 0);                                                             // manufacturer
    put32(out, 0);                                                             // product
    put32(out, static_cast<std::uint32_t>(1000000000.0 / buffer.sampleRate));  // sample period (ns)
    put32(out, 60);                                                            // MIDI unity note
    put32(out, 0);                                                             // pitch fraction
    put32(out, 0);                                                             // SMPTE format
    put32(out, 0);                                                             // SMPTE offset
    put32(out, 1);                                                             // one loop
    put32(out, 0);                                                             // no sampler data
    put32(out, 0);                                                             // cue id
    put32(out, 0);                                                             // forward loop
    put32(out, 0);                                                             // start frame
    put32(out, frames - 1);                                                    // end frame (inclusive)
    put32(out, 0);                                                             // fraction
    put32(out, 0);                                                             // play count: forever
  }

  putTag(out, "data");
  put32(out, dataBytes);
  for (float s : buffer.samples) put16(out, static_cast<std::uint16_t>(toPcm(s)));

  // The RIFF size leaves out its own tag and size field. A one-shot of 100 frames is 44 + 200 =
  // 244 bytes, so 236 is stored at offset 4.
  const auto riffSize = static_cast<std::uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>((riffSize >> (8 * i)) & 0xff);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw std::runtime_error("cannot write " + path.string());
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

AudioBuffer WavFile::read(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open " + path.string());
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::string where = path.string() + ": ";
  if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 ||
      std::memcmp(data.data() + 8, "WAVE", 4) != 0) {
    throw std::runtime_error(where + "not a RIFF/WAVE file");
  }
  AudioBuffer buffer;
  int channels = 0;
  int bits = 0;
  bool haveData = false;
  std::size_t pos = 12;
  while (pos + 8 <= data.size()) {
    const std::uint8_t* chunk = data.data() + pos;
    const std::uint32_t size = get32(chunk + 4);
    const std::size_t body = pos + 8;
    // The loop condition keeps body within the file, so this subtraction can't underflow. Passing
    // the check also keeps the reads inside the chunk in bounds.
    if (size > data.size() - body) throw std::runtime_error(where + "chunk runs past the end of the file");
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) throw std::runtime_error(where + "short fmt chunk");
      if (get16(chunk + 8) != 1) throw std::runtime_error(where + "not PCM");
      channels = get16(chunk + 10);
      buffer.sampleRate = static_cast<int>(get32(chunk + 12));
      bits = get16(chunk + 22);
      if (bits != 16 || channels < 1 || channels > 2 || buffer.sampleRate <= 0) {
        throw std::runtime_error(where + "only 16-bit mono or stereo PCM is supported");
      }
    } else if (std::memcmp(chunk, "smpl", 4) == 0) {
      // The loop count is the eighth field, 28 bytes into the body, and the size test ensures it
      // is present. Only the count matters: loop points are not read, so a partial loop also marks
      // the clip as looping.
      buffer.looping = size >= 36 && get32(chunk + 8 + 28) > 0;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The frame size depends on the channel count, so fmt has to come first. The smpl chunk may
      // sit on either side of data.
      if (channels == 0) throw std::runtime_error(where + "data chunk before fmt chunk");
      // Integer division drops an incomplete last frame: 10 bytes of stereo give 2 frames and
      // leave 2 bytes unused.
      const std::size_t frames = size / (2u * static_cast<unsigned>(channels));
      buffer.samples.resize(frames);
      for (std::size_t i = 0; i < frames; ++i) {
        double sum = 0;
        for (int c = 0; c < channels; ++c) {
          // The cast restores the sign, so 0xffff becomes -1. A stored -32768 comes out slightly
          // below -1.0.
          auto v = static_cast<std::int16_t>(get16(data.data() + body + (i * channels + c) * 2));
          sum += v / 32767.0;
        }
        buffer.samples[i] = static_cast<float>(sum / channels);
      }
      haveData = true;
    }
    // Chunks start on even offsets, and the pad byte isn't counted in the size: a 5-byte body at
    // 20 puts the next chunk at 26. If the final pad byte is absent, pos passes the end and the
    // loop simply stops.
    pos = body + size + (size & 1u);
  }
  if (!haveData) throw std::runtime_error(where + "no data chunk");
  return buffer;
}

}  // namespace synth
