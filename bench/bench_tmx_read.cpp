// Reading a level-sized map: 2000 x 30 tiles in three base64+zlib layers, 2000 objects with
// properties, one external and one embedded tileset.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tiled/TmxReader.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 2000;
constexpr int kHeight = 30;
// Split evenly over eight object groups, 250 each. Keep it a multiple of 8, since the integer
// division drops any remainder.
constexpr int kObjects = 2000;

// Packs three bytes into a 24-bit number and emits it as four 6-bit digits. Bytes missing at the
// end count as zero and their digits become '='. The single byte 0x4D gives digits 19 and 16, so
// "TQ==".
std::string base64(const std::vector<unsigned char>& in) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Rounds up to whole groups, which is the exact output length: 4 bytes need (4 + 2) / 3 * 4 = 8
  // characters.
  out.reserve((in.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < in.size(); i += 3) {
    const std::uint32_t n = (std::uint32_t(in[i]) << 16) |
                            (i + 1 < in.size() ? std::uint32_t(in[i + 1]) << 8 : 0) |
                            (i + 2 < in.size() ? std::uint32_t(in[i + 2]) : 0);
    out += abc[(n >> 18) & 63];
    out += abc[(n >> 12) & 63];
    out += i + 1 < in.size() ? abc[(n >> 6) & 63] : '=';
    out += i + 2 < in.size() ? abc[n & 63] : '=';
  }
  return out;
}

// Makes one layer's data the way TMX stores it: four bytes per cell, 240,000 in all, compressed
// and then turned into base64 text.
std::string zlibLayer(std::mt19937& rng, int fillPercent) {
  std::vector<unsigned char> raw(std::size_t(kWidth) * kHeight * 4);
  // pct yields 0 to 99, so comparing with "less than" gives the exact percentage: 0 fills nothing,
  // 100 fills every cell.
  std::uniform_int_distribution<int> pct(0, 99), tile(1, 64);
  for (std::size_t i = 0; i < raw.size(); i += 4) {
    std::uint32_t gid = pct(rng) < fillPercent ? std::uint32_t(tile(rng)) : 0;
    // About one filled cell in twenty carries the top bit, TMX's horizontal flip flag, so the
    // reader also meets gids that are not plain tile numbers.
    if (gid != 0 && pct(rng) < 5) gid |= 0x80000000u;
    // Lowest byte first, whatever the machine's own byte order: 0x80000007 is stored as 07 00 00
    // 80.
    for (int b = 0; b < 4; ++b) raw[i + b] = static_cast<unsigned char>(gid >> (8 * b));
  }
  // compressBound is only an upper limit. compress2 replaces size with the real length, and the
  // resize cuts the unused tail so it is not encoded too.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(size);
  compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
  packed.resize(size);
  return base64(packed);
}

// Writes the map and its tileset into a fresh temp folder once per process.
const fs::path& benchMap() {
  // The static is initialised on the first call only, so main and both benchmarks share one map.
  // The random folder name keeps runs at the same time apart.
  static const fs::path path = [] {
    const fs::path dir = fs::temp_directory_path() / ("bench-tmx-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "tilesets");
    std::ofstream(dir / "tilesets/ground.tsx")
        << "<?xml version=\"1.0\"?>\n<tileset name=\"ground\" tilewidth=\"32\" tileheight=\"32\" "
           "tilecount=\"64\" columns=\"8\">\n <image source=\"../images/ground.png\" width=\"256\" "
           "height=\"256\"/>\n <tile id=\"3\"><animation><frame tileid=\"3\" duration=\"120\"/><frame "
           "tileid=\"4\" duration=\"120\"/></animation></tile>\n</tileset>\n";

    // The contents use a fixed seed; only the folder name varies between runs.
    std::mt19937 rng(7);
    std::ostringstream m;
    // The external tileset's 64 tiles take gids 1 to 64, so the embedded one starts at 65. Layer
    // cells only use 1 to 64, which leaves the embedded set parsed but not referenced.
    m << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
         "renderorder=\"right-down\" width=\""
      << kWidth << "\" height=\"" << kHeight << "\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
      << " <tileset firstgid=\"1\" source=\"tilesets/ground.tsx\"/>\n"
      << " <tileset firstgid=\"65\" name=\"deco\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"16\" "
         "columns=\"4\">\n  <image source=\"images/deco.png\" width=\"128\" height=\"128\"/>\n </tileset>\n";
    const char* layers[] = {"back", "ground", "front"};
    // Percentages matched to the layer names by index: back 60, ground 35, front 10.
    const int fill[] = {60, 35, 10};
    for (int l = 0; l < 3; ++l) {
      m << " <layer id=\"" << l + 1 << "\" name=\"" << layers[l] << "\" width=\"" << kWidth << "\" height=\""
        << kHeight << "\">\n  <data encoding=\"base64\" compression=\"zlib\">\n   " << zlibLayer(rng, fill[l])
        << "\n  </data>\n </layer>\n";
    }
    const char* groups[] = {"solid", "markers", "walkers", "blocks", "pickups", "movers", "areas", "points"};
    std::uniform_int_distribution<int> px(0, kWidth * 32 - 1), py(0, kHeight * 32 - 1);
    // Runs on across all groups, because object ids must be unique in the whole map.
    int id = 1;
    for (int g = 0; g < 8; ++g) {
      m << " <objectgroup id=\"" << 10 + g << "\" name=\"" << groups[g] << "\">\n";
      for (int i = 0; i < kObjects / 8; ++i, ++id) {
        m << "  <object id=\"" << id << "\" x=\"" << px(rng) << "\" y=\"" << py(rng)
          << "\" width=\"32\" height=\"64\">\n"
          << "   <properties>\n    <property name=\"1\" value=\"kind" << i % 7 << "\"/>\n"
          << "    <property name=\"2\" value=\"" << i % 5 << "\"/>\n   </properties>\n  </object>\n";
      }
      m << " </objectgroup>\n";
    }
    m << "</map>\n";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(dir / "level.tmx") << m.str();
    return dir / "level.tmx";
  }();
  return path;
}

std::string readAll(const fs::path& p) {
  // Binary mode keeps the bytes as they are on disk, without newline conversion.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_TmxLoadFile(benchmark::State& state) {
  const fs::path& path = benchMap();
  for (auto _ : state) {
    eng::TmxLoadResult r = eng::TmxReader::load(path);
    if (!r.ok()) {
      // SkipWithError only marks the run as failed; the break is what leaves the loop.
      state.SkipWithError(r.error.c_str());
      break;
    }
    benchmark::DoNotOptimize(r);
  }
  state.counters["file_kB"] = static_cast<double>(fs::file_size(path)) / 1024.0;
}
BENCHMARK(BM_TmxLoadFile)->Unit(benchmark::kMillisecond);

void BM_TmxLoadText(benchmark::State& state) {
  const fs::path& path = benchMap();
  // Read before the loop, so the map's own file access is not timed here as it is in
  // BM_TmxLoadFile. The parent folder is passed along because the map names its external tileset
  // by a relative path.
  const std::string text = readAll(path);
  for (auto _ : state) {
    eng::TmxLoadResult r = eng::TmxReader::loadFromText(text, path.parent_path());
    if (!r.ok()) {
      state.SkipWithError(r.error.c_str());
      break;
    }
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_TmxLoadText)->Unit(benchmark::kMillisecond);

}  // namespace

// A main of its own leaves room to delete the generated folder after the benchmarks. Unknown
// arguments return before the map is written, so they leave nothing behind.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Generating the map here keeps that work out of whichever benchmark comes first.
  const fs::path dir = benchMap().parent_path();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  // With an error code this overload reports failure without throwing, and a folder that cannot be
  // removed does not change the exit status.
  fs::remove_all(dir, ec);  // the generated map goes with the run
  return 0;
}
