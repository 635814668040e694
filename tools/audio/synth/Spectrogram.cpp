/*
 * Draws a clip as an image, a heat map of pitch over time above a waveform strip, and writes
 * images as PNG without an image library. For each column, draw takes a windowed block of samples
 * around the column's time, transforms it, and maps the frequency bins to rows spaced evenly in
 * pitch. Writing needs no compressor, because the pixels go into uncompressed blocks with the
 * checksums the format requires.
 */
#include "Spectrogram.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <stdexcept>
#include <string>

namespace synth {
namespace {

// Must be a power of two for fft. At 48 kHz a block covers about 85 ms and each bin about 11.7 Hz.
constexpr int kFft = 4096;
constexpr double kLowHz = 40.0;
// Four rows per semitone.
constexpr int kRowsPerOctave = 48;
constexpr int kOctaves = 8;  // 40 Hz .. 10.24 kHz
constexpr int kWaveRows = 60;

// Transforms in place; the size must be a power of two.
void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  // Puts the input into bit-reversed order: with 8 values, index 1 (001) trades places with 4
  // (100). The i < j test swaps each pair once; a second swap would undo it.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Joins neighbouring transforms of half the length into one of length len, until a single one
  // spans the array.
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double ang = -2.0 * 3.141592653589793 / static_cast<double>(len);
    const std::complex<double> wl(std::cos(ang), std::sin(ang));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const auto u = a[i + k];
        const auto v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= wl;
      }
    }
  }
}

// Dark blue through red to yellow-white.
void heat(double x, std::uint8_t* px) {
  x = std::clamp(x, 0.0, 1.0);
  // Red rises over the first third of the range, green over the second and blue over the last,
  // with a little extra blue in the dark part. For x = 0.5 the pixel is 255, 127, 38.
  const double r = std::clamp(x * 3.0, 0.0, 1.0);
  const double g = std::clamp(x * 3.0 - 1.0, 0.0, 1.0);
  const double b = std::clamp(x * 3.0 - 2.0, 0.0, 1.0) * 0.8 + (x < 0.33 ? x * 0.9 : 0.3 * (1.0 - x));
  px[0] = static_cast<std::uint8_t>(r * 255);
  px[1] = static_cast<std::uint8_t>(g * 255);
  px[2] = static_cast<std::uint8_t>(b * 255);
}

// Returns the running value without the final inversion, which the caller applies.
std::uint32_t crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0xffffffffu) {
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    // The mask 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return crc;
}

void be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
}

// The length covers the body alone, while the checksum covers type and body. The type must have
// four characters.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body) {
  be32(out, static_cast<std::uint32_t>(body.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  be32(out, crc32(out.data() + start, out.size() - start) ^ 0xffffffffu);
}

}  // namespace

Spectrogram::Image Spectrogram::draw(const AudioBuffer& clip, double columnsPerSecond, double from,
                                     double to) {
  const double sr = clip.sampleRate;
  // A "to" of zero or less means the end of the clip.
  const double end = to > 0.0 ? std::min(to, clip.seconds()) : clip.seconds();
  from = std::clamp(from, 0.0, end);
  Image img;
  // At least one column, so an empty range still gives a valid image.
  img.width = std::max(1, static_cast<int>((end - from) * columnsPerSecond));
  const int specRows = kRowsPerOctave * kOctaves;
  img.height = specRows + kWaveRows;
  img.rgb.assign(static_cast<std::size_t>(img.width) * img.height * 3, 0);
  std::vector<std::complex<double>> buf(kFft);
  std::vector<double> mag(kFft / 2);
  for (int x = 0; x < img.width; ++x) {
    const double centre = (from + (x + 0.5) / columnsPerSecond) * sr;
    double lo = 0.0;
    double hi = 0.0;
    for (int i = 0; i < kFft; ++i) {
      // Positions outside the clip count as silence, so the block can be centred on the first and
      // last columns too.
      const long idx = static_cast<long>(centre) - kFft / 2 + i;
      const double s = idx >= 0 && idx < static_cast<long>(clip.samples.size())
                           ? clip.samples[static_cast<std::size_t>(idx)]
                           : 0.0;
      // A Hann window fades both ends of the block to zero; a hard cut would smear a pure tone
      // over many rows.
      const double w = 0.5 - 0.5 * std::cos(2.0 * 3.141592653589793 * i / (kFft - 1));
      buf[static_cast<std::size_t>(i)] = s * w;
    }
    // Samples per column, for example 480 at 48 kHz and 100 columns per second.
    const long span = std::max(1L, static_cast<long>(sr / columnsPerSecond));
    for (long i = 0; i < span; ++i) {
      const long idx = static_cast<long>(centre) - span / 2 + i;
      if (idx < 0 || idx >= static_cast<long>(clip.samples.size())) continue;
      lo = std::min(lo, static_cast<double>(clip.samples[static_cast<std::size_t>(idx)]));
      hi = std::max(hi, static_cast<double>(clip.samples[static_cast<std::size_t>(idx)]));
    }
    fft(buf);
    // A full-scale sine centred on a bin reaches kFft / 2, halved by the window's average of 0.5,
    // so dividing by kFft / 4 makes it 1.0, or 0 dB.
    for (int k = 0; k < kFft / 2; ++k)
      mag[static_cast<std::size_t>(k)] = std::abs(buf[static_cast<std::size_t>(k)]) / (kFft / 4);
    for (int row = 0; row < specRows; ++row) {
      const double f0 = kLowHz * std::pow(2.0, static_cast<double>(row) / kRowsPerOctave);
      const double f1 = kLowHz * std::pow(2.0, static_cast<double>(row + 1) / kRowsPerOctave);
      int k0 = static_cast<int>(f0 * kFft / sr);
      // Low rows are narrower than a bin, so each takes at least one and neighbours may share it.
      // At 48 kHz row 0 reads bin 3 alone, while the top row takes the loudest of bins 861 to 872.
      int k1 = std::max(k0 + 1, static_cast<int>(f1 * kFft / sr));
      double m = 0.0;
      for (int k = k0; k < k1 && k < kFft / 2; ++k) m = std::max(m, mag[static_cast<std::size_t>(k)]);
      // The floor avoids the logarithm of zero.
      const double db = m > 1e-9 ? 20.0 * std::log10(m) : -120.0;
      const int y = specRows - 1 - row;
      // Maps -70 dB to 0 and 0 dB to 1, so -35 dB lands in the middle of the colour range.
      heat((db + 70.0) / 70.0, &img.rgb[(static_cast<std::size_t>(y) * img.width + x) * 3]);
    }
    // Waveform band: min..max of the samples under this column.
    for (int r = 0; r < kWaveRows; ++r) {
      const double v = 1.0 - 2.0 * (r + 0.5) / kWaveRows;
      std::uint8_t* px = &img.rgb[(static_cast<std::size_t>(specRows + r) * img.width + x) * 3];
      // lo and hi start at 0, so the band always reaches the zero line. In silence no row lights
      // up and only the dim centre row shows.
      const bool on = v >= lo && v <= hi;
      px[0] = px[1] = px[2] = on ? 200 : (r == kWaveRows / 2 ? 60 : 20);
    }
  }
  // Faint lines at every C (C2 = 65.4 Hz upwards) to read pitches against.
  for (int octave = 0; octave < kOctaves; ++octave) {
    const double c = 65.406 * std::pow(2.0, octave);
    // C2 falls on row 34, and each further C lies 48 rows higher.
    const int row = static_cast<int>(std::lround(std::log2(c / kLowHz) * kRowsPerOctave));
    if (row < 0 || row >= specRows) continue;
    const int y = specRows - 1 - row;
    for (int x = 0; x < img.width; x += 2) {
      std::uint8_t* px = &img.rgb[(static_cast<std::size_t>(y) * img.width + x) * 3];
      // Only raises green to 90, so brighter data under the line stays as it is.
      px[1] = std::max<std::uint8_t>(px[1], 90);
    }
  }
  return img;
}

// Expects rgb to hold width * height * 3 bytes, row by row from the top.
void Spectrogram::writePng(const std::filesystem::path& path, const Image& image) {
  std::vector<std::uint8_t> raw;
  const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), image.rgb.begin() + static_cast<long>(y * stride),
               image.rgb.begin() + static_cast<long>((y + 1) * stride));
  }
  std::vector<std::uint8_t> z = {0x78, 0x01};
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  // The Adler-32 checksum runs over the uncompressed bytes, including the filter byte of each row.
  for (std::uint8_t v : raw) {
    a = (a + v) % 65521u;
    b = (b + a) % 65521u;
  }
  // A stored block holds at most 65535 bytes, so 100000 bytes become blocks of 65535 and 34465.
  // The pos == 0 test still writes one final block when there is no data.
  for (std::size_t pos = 0; pos < raw.size() || pos == 0;) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    const bool last = pos + n >= raw.size();
    z.push_back(last ? 1 : 0);
    // The length is stored low byte first, then again with its bits inverted: 34465 gives A1 86 5E
    // 79.
    z.push_back(static_cast<std::uint8_t>(n & 0xff));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    z.push_back(static_cast<std::uint8_t>(~n & 0xff));
    z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xff));
    z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
    pos += n;
    if (last) break;
  }
  be32(z, (b << 16) | a);
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> ihdr;
  be32(ihdr, static_cast<std::uint32_t>(image.width));
  be32(ihdr, static_cast<std::uint32_t>(image.height));
  // 8 bits per channel, RGB colour, standard compression and filtering, no interlacing.
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  chunk(out, "IHDR", ihdr);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw std::runtime_error("cannot write " + path.string());
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

}  // namespace synth
