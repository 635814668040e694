// hoplands_audio: renders the game's effect and music sources to Ogg Vorbis (what the game ships)
// or WAV (for listening and comparing) and measures them.
#include <atomic>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "synth/ClipCheck.h"
#include "synth/ClipLibrary.h"
#include "synth/ClipMapping.h"
#include "synth/Filter.h"
#include "synth/OggFile.h"
#include "synth/Resample.h"
#include "synth/SongParser.h"
#include "synth/SongRenderer.h"
#include "synth/Spectrogram.h"
#include "synth/WavFile.h"

namespace fs = std::filesystem;
using namespace synth;

namespace {

// Sets no exit code itself: main returns 0 after --help and 2 after a command line it cannot use.
void usage() {
  std::cout
      << "usage:\n"
         "  hoplands_audio --ship-audio OUTDIR [--src DIR] [--rate HZ] [--quality Q]\n"
         "                                                   render every clip to OUTDIR/<Clip>.ogg, as\n"
         "                                                   the game ships it; the checks run on the\n"
         "                                                   decoded Ogg. --rate and --quality (Vorbis,\n"
         "                                                   -0.1..1, default 0.4) make a smaller set,\n"
         "                                                   as the web build ships it\n"
         "  hoplands_audio --render-audio OUTDIR [--src DIR] render every clip to OUTDIR/<Clip>.wav\n"
         "  hoplands_audio --render CLIP|FILE OUT.wav|OUT.ogg [--src DIR]\n"
         "                                                   render one clip (a name or a .sfx/.song path)\n"
         "  hoplands_audio --info [CLIP|FILE ...] [--src DIR] list clips with length, peak, rms, seam\n"
         "                                                   (no names: every source; .wav and .ogg\n"
         "                                                   files are read)\n"
         "  hoplands_audio --spectrogram CLIP|FILE OUT.png [FROM TO] [--src DIR]\n"
         "                                                   picture of pitch over time (FROM/TO in s)\n"
         "  hoplands_audio --stems CLIP|FILE [--src DIR]    a song's channels: level against the mix\n"
         "DIR defaults to the source tree's assets/audio.\n";
}

// One line of the report. An empty error means that rendering and writing went through; after a
// failed render, clip, stats and verdict hold only their defaults.
struct Row {
  std::string name;
  std::string kind;
  AudioBuffer clip;
  ClipStats stats;
  ClipVerdict verdict;
  std::string error;
};

// Needs the rendered clip, because whether a song is a loop or a jingle is read from the buffer
// and not from the source.
std::string kindOf(const ClipSource& src, const AudioBuffer& clip) {
  if (src.type == ClipSource::Type::Effect) return "effect";
  return clip.looping ? "loop" : "jingle";
}

// Stats and verdict belong to the clip held at the time of the call, so it has to run again
// whenever row.clip is replaced, as writeRow does after decoding.
void measureRow(Row& row) {
  row.stats = ClipCheck::measure(row.clip);
  row.verdict = ClipCheck::judge(row.clip, row.stats);
}

void printRow(const Row& row) {
  char line[400];
  // A failed row shows its error in place of the figures. It is printed directly, since the text
  // may be longer than the line buffer, where snprintf would cut it.
  if (!row.error.empty()) {
    std::printf("%-20s %-7s FAILED: %s\n", row.name.c_str(), row.kind.c_str(), row.error.c_str());
    return;
  }
  const ClipStats& s = row.stats;
  std::snprintf(line, sizeof line, "%-20s %-7s %7.3f s  peak %6.1f dBFS  rms %6.1f dBFS  loudest %6.1f dBFS",
                row.name.c_str(), row.kind.c_str(), s.seconds, s.peakDb, s.rmsDb, s.loudestDb);
  // Copied out before the buffer is used again for the seam figures.
  std::string out = line;
  // Only a looping clip plays its end into its start, so a one-shot has no seam to report.
  if (row.clip.looping) {
    std::snprintf(line, sizeof line,
                  "  seam jump %.4f (near %.4f)  seam loudness %+.1f dB (inside +%.1f/-%.1f)", s.seamJump,
                  s.seamLocalStep, s.seamEnergyStepDb, s.maxInnerRiseDb, s.maxInnerDropDb);
    out += line;
  }
  out += row.verdict.ok() ? "  ok" : "  BAD";
  std::cout << out << "\n";
  for (const std::string& p : row.verdict.problems) std::cout << "    " << p << "\n";
}

// Renders the given sources on all cores; rows come back in the sources' order. `then` runs on
// each rendered row on the same worker (writing it out); what it throws becomes the row's error.
std::vector<Row> renderAll(const std::vector<ClipSource>& sources,
                           const std::function<void(Row&)>& then = nullptr) {
  // Sized up front: each worker writes only to the rows whose index it drew, so the vector never
  // moves and needs no lock.
  std::vector<Row> rows(sources.size());
  std::atomic<std::size_t> next{0};
  auto work = [&]() {
    // The atomic counter gives each index to one worker, and a worker stops at its first index
    // past the end. With 3 sources and 8 threads the counter finishes at 11.
    for (std::size_t i = next++; i < sources.size(); i = next++) {
      rows[i].name = sources[i].name;
      try {
        rows[i].clip = ClipLibrary::render(sources[i]);
        rows[i].kind = kindOf(sources[i], rows[i].clip);
        measureRow(rows[i]);
      } catch (const std::exception& e) {
        // Without a rendered clip there is no looping flag to tell a loop from a jingle, so a song
        // is just called "song".
        rows[i].kind = sources[i].type == ClipSource::Type::Effect ? "effect" : "song";
        rows[i].error = e.what();
        // Skips `then`, as there is no clip to write.
        continue;
      }
      // Caught apart from the render, so a failed write keeps the row's kind. An exception that
      // left a worker thread would end the whole program.
      try {
        if (then) then(rows[i]);
      } catch (const std::exception& e) {
        rows[i].error = e.what();
      }
    }
  };
  // hardware_concurrency() may return 0 when the count is unknown; the bounds turn that into 1
  // thread, and 16 cores into 8.
  const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  // The workers hold references to rows, next and sources, so all have to finish before this
  // function returns.
  for (auto& t : pool) t.join();
  return rows;
}

// The comparison is case-sensitive: "a.OGG" does not count as an audio file.
bool isAudioFile(const fs::path& p) { return p.extension() == ".wav" || p.extension() == ".ogg"; }

// Whatever is not .ogg is read as WAV, so callers ask isAudioFile first.
AudioBuffer readAudioFile(const fs::path& p) {
  return p.extension() == ".ogg" ? OggFile::read(p) : WavFile::read(p);
}

// A path ending in .sfx or .song is used directly and srcDir plays no part; other text is looked
// up as a clip name under srcDir. The result is returned by value because the library it was found
// in ends with this call.
ClipSource resolve(const std::string& what, const fs::path& srcDir) {
  const fs::path p(what);
  if (p.has_extension() && (p.extension() == ".sfx" || p.extension() == ".song"))
    return ClipLibrary::sourceFor(p);
  ClipLibrary lib(srcDir);
  if (const ClipSource* s = lib.find(what)) return *s;
  throw std::runtime_error("no clip named '" + what + "' under " + srcDir.string());
}

enum class Format { Wav, Ogg };

// How the Oggs are encoded: the desktop's defaults, or a smaller set for a download.
struct OggSettings {
  int rate = kSampleRate;
  float quality = OggFile::kQuality;
};

// Writes one rendered clip. An Ogg is decoded again and the row measures what was decoded, so the
// report and its verdict are of the sound the game will play.
// `fileName` defaults to the clip's name with the format's extension.
void writeRow(Row& row, const fs::path& outDir, Format format, fs::path fileName = {},
              const OggSettings& ogg = {}) {
  // The extension is appended to the name, not swapped in, so a name with a dot in it stays whole:
  // "step.2" becomes "step.2.ogg".
  if (fileName.empty()) fileName = row.name + (format == Format::Ogg ? ".ogg" : ".wav");
  const fs::path file = outDir / fileName;
  // A WAV is not read back; the row keeps the measurements its caller made from the rendered clip.
  if (format == Format::Wav) {
    WavFile::write(file, row.clip);
    return;
  }
  OggFile::write(file, resample(row.clip, ogg.rate), ogg.quality);
  // From here the row holds the decoded sound in place of the rendered one, so the old stats no
  // longer describe it and are taken again.
  row.clip = OggFile::read(file);
  measureRow(row);
}

// Fails only when a clip cannot be rendered or written; a clip that renders but sounds wrong
// (silent, clipped, a loop that clicks) or a clip the game names without a source is reported
// here and fails the tests, so one bad sound never stops everybody's build.
int renderAllCommand(const fs::path& outDir, const fs::path& srcDir, Format format,
                     const OggSettings& ogg = {}) {
  ClipLibrary lib(srcDir);
  fs::create_directories(outDir);
  // The lambda runs on the worker threads, several rows at once, each writing its own file. The
  // output folder is created beforehand for them.
  std::vector<Row> rows = renderAll(lib.sources(), [&](Row& row) { writeRow(row, outDir, format, {}, ogg); });
  int failed = 0;
  int bad = 0;
  for (const Row& row : rows) {
    printRow(row);
    if (!row.error.empty()) ++failed;
    // A row counts as failed or as bad, not both. Only failed decides the exit code: 40 clips with
    // 2 bad ones still return 0.
    if (row.error.empty() && !row.verdict.ok()) ++bad;
  }
  const fs::path mappingPath = srcDir / "clips.txt";
  if (fs::exists(mappingPath)) {
    ClipMapping mapping = ClipMapping::load(mappingPath);
    for (const std::string& m : mapping.missingClips(lib)) {
      std::cout << "warning: " << m << "\n";
      ++bad;
    }
    // Without overwrite_existing, a second run into the same folder would throw here, because the
    // copy from the first run is already there.
    fs::copy_file(mappingPath, outDir / "clips.txt", fs::copy_options::overwrite_existing);
  }
  std::cout << rows.size() << " clips rendered to " << outDir.string();
  if (failed) std::cout << ", " << failed << " FAILED";
  if (bad) std::cout << ", " << bad << " with problems";
  std::cout << "\n";
  return failed == 0 ? 0 : 1;
}

// Stricter than the batch commands: a clip that renders but gets a bad verdict also returns 1.
// Exceptions pass on to main.
int renderOneCommand(const std::string& what, const fs::path& out, const fs::path& srcDir) {
  ClipSource src = resolve(what, srcDir);
  Row row;
  row.name = src.name;
  row.clip = ClipLibrary::render(src);
  row.kind = kindOf(src, row.clip);
  measureRow(row);
  // A bare name such as "a.ogg" has an empty parent path, which becomes the current folder. Any
  // extension other than .ogg writes WAV data under the name as given.
  writeRow(row, out.parent_path().empty() ? fs::path(".") : out.parent_path(),
           out.extension() == ".ogg" ? Format::Ogg : Format::Wav, out.filename());
  printRow(row);
  return row.verdict.ok() ? 0 : 1;
}

// rest still has the command word at 0, then the clip, the PNG and, if given, FROM and TO. main
// lets through only 3 or 5 entries, so rest[2] exists.
int spectrogramCommand(const std::vector<std::string>& rest, const fs::path& srcDir) {
  AudioBuffer clip;
  if (isAudioFile(rest[1])) {
    clip = readAudioFile(rest[1]);
  } else {
    clip = ClipLibrary::render(resolve(rest[1], srcDir));
  }
  const double from = rest.size() > 3 ? std::stod(rest[3]) : 0.0;
  const double to = rest.size() > 4 ? std::stod(rest[4]) : 0.0;
  // A TO of 0, also the default, stands for the end of the clip when the span is worked out.
  const double span = (to > 0.0 ? to : clip.seconds()) - from;
  // About 1600 columns whatever the span, at most 400 per second.
  const double columns = std::min(400.0, 1600.0 / std::max(span, 0.01));
  Spectrogram::writePng(rest[2], Spectrogram::draw(clip, columns, from, to));
  return 0;
}

// Level relative to an RMS of 1.0: a constant 0.5 gives about -6.0 dB. Silence and an empty buffer
// give -180 instead of minus infinity, so the differences taken in stemsCommand stay finite.
double rmsDb(const std::vector<float>& s) {
  double sum = 0.0;
  for (float v : s) sum += static_cast<double>(v) * v;
  const double rms = s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
  return rms > 1e-9 ? 20.0 * std::log10(rms) : -180.0;
}

// Level of what a small speaker gives back: the lows below about 300 Hz taken away.
double heardDb(const std::vector<float>& s) {
  // Two filters in series cut the lows more steeply than one. Each keeps its own state, and both
  // are new on every call, so nothing carries over from one channel to the next.
  Filter a(Filter::Mode::HighPass);
  Filter b(Filter::Mode::HighPass);
  std::vector<float> high(s.size());
  for (std::size_t i = 0; i < s.size(); ++i)
    high[i] = b.process(a.process(s[i], 300.0, kSampleRate), 300.0, kSampleRate);
  return rmsDb(high);
}

// Each channel played alone, unlevelled, against the whole mix: a guide to the balance.
int stemsCommand(const std::string& what, const fs::path& srcDir) {
  const ClipSource src = resolve(what, srcDir);
  if (src.type != ClipSource::Type::Song) throw std::runtime_error(src.name + " is an effect, not a song");
  std::ifstream in(src.path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const Song song = SongParser::parse(text.str(), src.path.filename().string());
  const std::vector<float> mix = SongRenderer::renderUnlevelled(song).samples;
  const double mixDb = rmsDb(mix);
  const double mixHeardDb = heardDb(mix);
  for (std::size_t c = 0; c < song.channels.size(); ++c) {
    // The others are muted in a copy rather than removed, so the channel indices still match those
    // of the song.
    Song solo = song;
    for (std::size_t o = 0; o < solo.channels.size(); ++o) {
      if (o != c) solo.channels[o].volume = 0.0;
    }
    const std::vector<float> alone = SongRenderer::renderUnlevelled(solo).samples;
    // Both columns compare like with like: a channel at -18 dB in a mix at -12 dB shows -6.0, and
    // the second figure filters both sides first.
    std::printf("%-10s %+6.1f dB against the mix, %+6.1f dB above 300 Hz\n", song.channels[c].name.c_str(),
                rmsDb(alone) - mixDb, heardDb(alone) - mixHeardDb);
  }
  return 0;
}

// Audio files are read here one by one, while clip names are gathered and rendered together
// afterwards. The report therefore lists the audio files first, then the sources, each group in
// command-line order.
int infoCommand(const std::vector<std::string>& names, const fs::path& srcDir) {
  std::vector<Row> rows;
  if (names.empty()) {
    rows = renderAll(ClipLibrary(srcDir).sources());
  } else {
    std::vector<ClipSource> sources;
    for (const std::string& n : names) {
      if (isAudioFile(n)) {
        Row row;
        row.name = fs::path(n).stem().string();
        // Drops the dot, so ".ogg" becomes "ogg"; isAudioFile has already made sure there is an
        // extension.
        const std::string kind = fs::path(n).extension().string().substr(1);
        try {
          row.clip = readAudioFile(n);
          row.kind = row.clip.looping ? "loop" : kind;
          measureRow(row);
        } catch (const std::exception& e) {
          // An unreadable file becomes a failed row and the others are still reported. A name that
          // resolve cannot find throws instead and ends the command before anything is printed.
          row.kind = kind;
          row.error = e.what();
        }
        rows.push_back(std::move(row));
      } else {
        sources.push_back(resolve(n, srcDir));
      }
    }
    for (Row& r : renderAll(sources)) rows.push_back(std::move(r));
  }
  int bad = 0;
  double total = 0;
  for (const Row& row : rows) {
    printRow(row);
    total += row.stats.seconds;
    // Here a bad verdict is enough for exit code 1, unlike in renderAllCommand.
    if (!row.error.empty() || !row.verdict.ok()) ++bad;
  }
  std::printf("%zu clips, %.1f s in all%s\n", rows.size(), total, bad ? ", some BAD" : "");
  return bad == 0 ? 0 : 1;
}

}  // namespace

// Options with a value may stand anywhere on the command line; they are taken out first, and what
// is left in rest is the command word and its arguments.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Set when the program is built; --src replaces it.
  fs::path srcDir = HOPLANDS_AUDIO_SOURCES;
  std::vector<std::string> rest;
  std::vector<std::pair<std::string, std::string>> options;  // --src, --rate, --quality
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--src" || args[i] == "--rate" || args[i] == "--quality") {
      if (i + 1 >= args.size()) {
        usage();
        return 2;
      }
      options.emplace_back(args[i], args[i + 1]);
      ++i;
    } else {
      rest.push_back(args[i]);
    }
  }
  OggSettings ogg;
  // Applied in the order given, so the last of a repeated option wins.
  for (const auto& [name, value] : options) {
    if (name == "--src") {
      srcDir = value;
      continue;
    }
    // Holds how many characters the conversion took, which has to be the whole value: "48000hz"
    // converts 5 of 7 and is refused, although 48000 itself is in range.
    std::size_t used = 0;
    try {
      if (name == "--rate") ogg.rate = std::stoi(value, &used);
      if (name == "--quality") ogg.quality = std::stof(value, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // Tests only the option at hand, both ends included. A quality of "nan" converts but fails
    // both comparisons.
    const bool fits = name == "--rate" ? ogg.rate >= 8000 && ogg.rate <= 192000
                                       : ogg.quality >= -0.1f && ogg.quality <= 1.0f;
    if (used != value.size() || !fits) {
      std::cerr << "hoplands_audio: " << name << " " << value << " is out of range\n";
      return 2;
    }
  }
  try {
    // Each command is matched together with its argument count, so "--render jump" without an
    // output file matches nothing and falls through to the usage text and exit code 2.
    if (rest.size() == 2 && rest[0] == "--render-audio")
      return renderAllCommand(rest[1], srcDir, Format::Wav);
    if (rest.size() == 2 && rest[0] == "--ship-audio")
      return renderAllCommand(rest[1], srcDir, Format::Ogg, ogg);
    if (rest.size() == 3 && rest[0] == "--render") return renderOneCommand(rest[1], rest[2], srcDir);
    if ((rest.size() == 3 || rest.size() == 5) && rest[0] == "--spectrogram")
      return spectrogramCommand(rest, srcDir);
    if (rest.size() == 2 && rest[0] == "--stems") return stemsCommand(rest[1], srcDir);
    // Passes on what follows the command word; --info alone gives an empty list, which infoCommand
    // takes as every source.
    if (!rest.empty() && rest[0] == "--info") return infoCommand({rest.begin() + 1, rest.end()}, srcDir);
    if (rest.size() == 1 && (rest[0] == "--help" || rest[0] == "-h")) {
      usage();
      return 0;
    }
  } catch (const std::exception& e) {
    std::cerr << "hoplands_audio: " << e.what() << "\n";
    return 1;
  }
  usage();
  return 2;
}
