// hoplands_artc: compiles the pixel-art sources under assets/art into PNG atlases and their index,
// and makes review sheets and Tiled tile sets from the same sources.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/art/ArtCompiler.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: hoplands_artc --src DIR [--out DIR] [--required FILE]\n"
               "                     [--sheet FILE.png [--filter PREFIX]...] [--font FILE.ttf]\n"
               "                     [--tilesets LISTDIR OUTDIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string src, out, required, sheet, font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::string tileLists, tileOut;
  std::vector<std::string> filters;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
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
      filters.push_back(f);
    } else if (a == "--tilesets")
      ok = next(tileLists) && next(tileOut);
    else
      ok = false;
    if (!ok) return usage();
  }
  if (src.empty() || (out.empty() && sheet.empty() && tileOut.empty())) return usage();
  try {
    const auto sprites = artc::loadSources(src);
    if (!out.empty()) {
      // Without a pages file every sprite is on the common page.
      const std::filesystem::path pagesFile = std::filesystem::path(src) / "pages.txt";
      const artc::PageRules pages =
          std::filesystem::exists(pagesFile) ? artc::PageRules::load(pagesFile) : artc::PageRules();
      const auto set = artc::buildAtlases(sprites, 2048, 2, pages);
      if (!required.empty()) artc::checkRequired(set.index, artc::readRequiredNames(required), required);
      artc::writeAtlasSet(set, out);
      std::printf("hoplands_artc: %zu sprites in %zu atlas(es) -> %s\n", sprites.size(), set.atlases.size(),
                  out.c_str());
    }
    if (!sheet.empty()) {
      artc::savePng(artc::contactSheet(sprites, filters, font), sheet);
      std::printf("hoplands_artc: contact sheet -> %s\n", sheet.c_str());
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
