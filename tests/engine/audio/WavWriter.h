/*
 * Builds WAV files in memory and on disk, and gives tests a scratch folder to keep them in. The
 * put helpers append fields to a byte vector, wavBytes lays them out as header and samples, and
 * writeFile stores the result. Tests that need damaged input alter the vector between those two
 * steps.
 */
#pragma once
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Writes small PCM WAV files for audio tests: a quiet tone of a given length.
namespace wavtest {

// Least significant byte first whatever the host's order: 22050 (0x5622) becomes 22 56 00 00.
inline void put32(std::vector<char>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void put16(std::vector<char>& b, uint16_t v) {
  b.push_back(static_cast<char>(v & 0xFF));
  b.push_back(static_cast<char>(v >> 8));
}

// Reads exactly four characters, so "fmt " needs its trailing space.
inline void putTag(std::vector<char>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(tag[i]);
}

inline std::vector<char> wavBytes(double seconds, int rate = 22050, int channels = 1, int bits = 16) {
  const uint32_t frames = static_cast<uint32_t>(std::lround(seconds * rate));
  const uint32_t frameBytes = static_cast<uint32_t>(channels * bits / 8);
  const uint32_t dataBytes = frames * frameBytes;
  std::vector<char> b;
  putTag(b, "RIFF");
  // Counts what follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the data header,
  // then the samples.
  put32(b, 36 + dataBytes);
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  put32(b, 16);
  put16(b, 1);
  put16(b, static_cast<uint16_t>(channels));
  put32(b, static_cast<uint32_t>(rate));
  put32(b, static_cast<uint32_t>(rate) * frameBytes);
  put16(b, static_cast<uint16_t>(frameBytes));
  put16(b, static_cast<uint16_t>(bits));
  putTag(b, "data");
  put32(b, dataBytes);
  for (uint32_t f = 0; f < frames; ++f) {
    const double s = 0.1 * std::sin(f * 0.05);
    for (int c = 0; c < channels; ++c) {
      if (bits == 8) {
        // Eight-bit samples are unsigned around 128, here 116 to 140; 16-bit ones are signed
        // around 0.
        b.push_back(static_cast<char>(128 + static_cast<int>(s * 127)));
      } else {
        put16(b, static_cast<uint16_t>(static_cast<int16_t>(s * 32767)));
      }
    }
  }
  return b;
}

inline void writeFile(const std::filesystem::path& p, const std::vector<char>& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void writeWav(const std::filesystem::path& p, double seconds, int rate = 22050, int channels = 1,
                     int bits = 16) {
  writeFile(p, wavBytes(seconds, rate, channels, bits));
}

// A fresh, empty folder under the system temp folder, removed with the object.
class TempFolder {
 public:
  explicit TempFolder(const std::string& tag) {
    static int n = 0;
    // The process id keeps parallel test runs apart, the counter keeps folders within one run
    // apart.
    path_ = std::filesystem::temp_directory_path() /
            ("hoplands-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace wavtest
