// Feeds arbitrary bytes to the map reader and, when they read as a map, to the level builder, the
// way --check-map does. Any crash, hang, sanitizer report or runaway allocation is a finding.
#include <SDL.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/tiled/TmxReader.h"
#include "game/level/MapCheck.h"

namespace fs = std::filesystem;

namespace {

fs::path workDir;

void quiet(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The bundled tilesets sit next to each input, so that seeds built from real levels get past
  // their tileset references and into the builder.
  workDir = fs::temp_directory_path() / ("hoplands-fuzz-" + std::to_string(getpid()));
  fs::create_directories(workDir);
  fs::copy(fs::path(HOPLANDS_SOURCE_ASSETS) / "maps" / "tilesets", workDir / "tilesets",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  SDL_LogSetOutputFunction(quiet, nullptr);
  // Fork mode starts hundreds of processes: each takes its folder away when it ends.
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(workDir, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const eng::TmxLoadResult read = eng::TmxReader::loadFromText(text, workDir);
  if (!read.ok() && read.error.empty()) __builtin_trap();  // a failure must say why
  if (!read.ok()) return 0;
  const fs::path file = workDir / "input.tmx";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  const game::MapCheckResult built = game::checkMap(file.string(), 1);
  if (built.json.empty()) __builtin_trap();
  return 0;
}
