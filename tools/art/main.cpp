// hoplands_artc: compiles the pixel-art sources under assets/art into PNG atlases and their index,
// and makes review sheets and Tiled tile sets from the same sources.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/ArtCompiler.h"
#include "tools/art/Icon.h"

namespace {

// Goes to stderr and hands back the exit code 2, so a caller can end main with `return usage()`.
int usage() {
  std::fprintf(stderr,
               "usage: hoplands_artc --src DIR [--out DIR] [--required FILE]\n"
               "                     [--sheet FILE.png [--filter PREFIX]...] [--font FILE.ttf]\n"
               "                     [--tilesets LISTDIR OUTDIR] [--icon SPRITE OUTDIR SIZE...]\n");
  return 2;
}

}  // namespace

// Reads the whole command line before touching a file, so a bad option leaves nothing half
// written. The requested outputs then share one loaded sprite list and run in a fixed order:
// atlases, sheet, icons, tile sets. An exception in one skips those after it and gives exit code
// 1.
int main(int argc, char** argv) {
  std::string src, out, required, sheet, font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::string tileLists, tileOut;
  std::vector<std::string> filters;
  std::string iconSprite, iconOut;
  std::vector<int> iconSizes;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the following argument as the option's value and moves i onto it, so the loop does not
    // read the value as an option. Returns false at the end of argv.
    auto next = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    bool ok = true;
    if (a == "--src")
      ok = next(src);
    else if (a == "--out")
      ok = next(out);
    else if (a == "--required")
      ok = next(required);
    else if (a == "--sheet")
      ok = next(sheet);
    else if (a == "--font")
      ok = next(font);
    else if (a == "--filter") {
      std::string f;
      ok = next(f);
      // Appends, so repeated --filter options add up where the other options keep their last
      // value.
      filters.push_back(f);
    } else if (a == "--icon") {
      ok = next(iconSprite) && next(iconOut);
      // The sizes run to the next option.
      while (ok && i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) {
        // "--icon hero out 16 32 --sheet s.png" gives the sizes 16 and 32 and leaves --sheet to
        // the outer loop. A size of "-5" has only one dash, so it is read here and refused by s >
        // 0.
        int s = 0;
        ok = std::sscanf(argv[++i], "%d", &s) == 1 && s > 0;
        iconSizes.push_back(s);
      }
      ok = ok && !iconSizes.empty();
    } else if (a == "--tilesets")
      ok = next(tileLists) && next(tileOut);
    else
      ok = false;
    if (!ok) return usage();
  }
  // --required, --font and --filter only shape another output, so they do not count as something
  // to do.
  if (src.empty() || (out.empty() && sheet.empty() && tileOut.empty() && iconOut.empty())) return usage();
  try {
    const auto sprites = artc::loadSources(src);
    if (!out.empty()) {
      // Without a pages file every sprite is on the common page.
      const std::filesystem::path pagesFile = std::filesystem::path(src) / "pages.txt";
      const artc::PageRules pages =
          std::filesystem::exists(pagesFile) ? artc::PageRules::load(pagesFile) : artc::PageRules();
      const auto set = artc::buildAtlases(sprites, 2048, 2, pages);
      // Checked before writeAtlasSet, so an exception here leaves the output folder as it was.
      if (!required.empty()) artc::checkRequired(set.index, artc::readRequiredNames(required), required);
      artc::writeAtlasSet(set, out);
      std::printf("hoplands_artc: %zu sprites in %zu atlas(es) -> %s\n", sprites.size(), set.atlases.size(),
                  out.c_str());
    }
    if (!sheet.empty()) {
      artc::savePng(artc::contactSheet(sprites, filters, font), sheet);
      std::printf("hoplands_artc: contact sheet -> %s\n", sheet.c_str());
    }
    if (!iconOut.empty()) {
      // The match is on the full finished name: a sprite with several frames has to be asked for
      // by frame, such as hero_0.
      const auto found = std::find_if(sprites.begin(), sprites.end(),
                                      [&](const artc::SpriteImage& s) { return s.name == iconSprite; });
      if (found == sprites.end()) throw artc::ArtError("no sprite named " + iconSprite + " for the icon");
      // The hicolor theme's layout: <size>x<size>/apps/hoplands.png.
      for (const int s : iconSizes) {
        const std::filesystem::path dir =
            std::filesystem::path(iconOut) / (std::to_string(s) + "x" + std::to_string(s)) / "apps";
        // Each size has its own folder, such as 48x48/apps, which has to exist before the PNG is
        // saved.
        std::filesystem::create_directories(dir);
        artc::savePng(artc::iconOf(found->image, s), (dir / "hoplands.png").string());
      }
      std::printf("hoplands_artc: %zu icon sizes -> %s\n", iconSizes.size(), iconOut.c_str());
    }
    if (!tileOut.empty()) {
      artc::writeTilesets(sprites, tileLists, tileOut);
      std::printf("hoplands_artc: tile sets -> %s\n", tileOut.c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hoplands_artc: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
