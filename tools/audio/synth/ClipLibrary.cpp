/*
 * Indexes the clip sources of a folder tree and turns any one of them into samples. The
 * constructor collects and sorts the sources without parsing them, so a syntax error surfaces only
 * on rendering. The extension picks the type, and the type picks the effect or the song pipeline.
 */
#include "ClipLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "SfxParser.h"
#include "SfxSynth.h"
#include "SongParser.h"
#include "SongRenderer.h"

namespace synth {

ClipLibrary::ClipLibrary(const std::filesystem::path& sourceDir) : folder_(sourceDir) {
  namespace fs = std::filesystem;
  if (!fs::is_directory(sourceDir)) throw std::runtime_error("no audio source folder " + sourceDir.string());
  for (const auto& entry : fs::recursive_directory_iterator(sourceDir)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".sfx" && ext != ".song") continue;
    ClipSource src = sourceFor(entry.path());
    // The key is the stem alone, so jump.sfx collides with jump.song, and with another jump.sfx in
    // a different subfolder.
    if (const ClipSource* other = find(src.name)) {
      throw std::runtime_error("two sources for clip " + src.name + ": " + other->path.string() + " and " +
                               src.path.string());
    }
    sources_.push_back(src);
  }
  // Directory iteration has no specified order; sorting makes listings the same on every machine.
  std::sort(sources_.begin(), sources_.end(),
            [](const ClipSource& a, const ClipSource& b) { return a.name < b.name; });
}

// The pointer refers into the library's own list, so it must not outlive the library. An unknown
// name gives null.
const ClipSource* ClipLibrary::find(const std::string& name) const {
  for (const ClipSource& s : sources_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

ClipSource ClipLibrary::sourceFor(const std::filesystem::path& path) {
  ClipSource src;
  src.name = path.stem().string();
  src.path = path;
  const std::string ext = path.extension().string();
  if (ext == ".sfx") {
    src.type = ClipSource::Type::Effect;
  } else if (ext == ".song") {
    src.type = ClipSource::Type::Song;
  } else {
    throw std::runtime_error(path.string() + ": a clip source ends in .sfx or .song");
  }
  return src;
}

AudioBuffer ClipLibrary::renderText(const std::string& text, const std::string& sourceName,
                                    ClipSource::Type type) {
  if (type == ClipSource::Type::Effect) return SfxSynth::render(SfxParser::parse(text, sourceName));
  return SongRenderer::render(SongParser::parse(text, sourceName));
}

AudioBuffer ClipLibrary::render(const ClipSource& source) {
  std::ifstream in(source.path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + source.path.string());
  std::ostringstream text;
  text << in.rdbuf();
  // Only the file name is passed on as the source name, without its folder.
  return renderText(text.str(), source.path.filename().string(), source.type);
}

}  // namespace synth
