/*
 * Turns a folder of sprite sources into atlases with a JSON index, contact sheets and Tiled tile
 * sets. loadSources yields the flat list of named pictures that buildAtlases, contactSheet and
 * writeTilesets read. buildAtlases hands its result to writeAtlasSet as an AtlasSet, in which the
 * position of an atlas in the vector, the number in its file name and the "atlas" value of its
 * sprites have to agree. checkRequired holds the names from readRequiredNames against that index.
 */
#include "tools/art/ArtCompiler.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tools/art/Generator.h"
#include "tools/art/Packer.h"
#include "tools/art/QoiWriter.h"

namespace artc {
namespace {

std::string readText(const std::filesystem::path& p) {
  // Binary mode keeps the bytes as they are, so lines of a CRLF file still end in '\r' after
  // getline, and trim takes that off.
  std::ifstream in(p, std::ios::binary);
  if (!in) throw ArtError("cannot open " + p.string());
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// "a_{x,y}_b" -> "a_x_b", "a_y_b"; several groups multiply out.
std::vector<std::string> expandBraces(const std::string& s) {
  // Expands the first group and recurses on the text after it, so "{a,b}_{x,y}" gives a_x, a_y,
  // b_x, b_y in that order. An opening brace without its partner leaves the string as it is.
  const auto open = s.find('{');
  if (open == std::string::npos) return {s};
  const auto close = s.find('}', open);
  if (close == std::string::npos) return {s};
  std::vector<std::string> out;
  const std::string head = s.substr(0, open), tail = s.substr(close + 1);
  std::stringstream alts(s.substr(open + 1, close - open - 1));
  for (std::string a; std::getline(alts, a, ',');)
    for (const auto& rest : expandBraces(tail)) out.push_back(head + a + rest);
  return out;
}

}  // namespace

std::vector<SpriteImage> loadSources(const std::filesystem::path& dir) {
  if (!std::filesystem::is_directory(dir))
    throw ArtError("source folder " + dir.string() + " does not exist");
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    const auto ext = e.path().extension();
    if (ext == ".art" || ext == ".gen") files.push_back(e.path());
  }
  // Directory iteration has no fixed order. Sorting makes the sprite order, and with it the
  // packing input and the file blamed for a duplicate, the same from run to run.
  std::sort(files.begin(), files.end());
  std::vector<SpriteImage> all;
  std::map<std::string, std::string> origin;
  for (const auto& f : files) {
    const std::string rel = std::filesystem::relative(f, dir).string();
    const std::string text = readText(f);
    std::vector<SpriteImage> got = f.extension() == ".art" ? renderSource(parseSource(text, rel, dir))
                                                           : generatePictures(text, rel, dir);
    for (auto& s : got) {
      // emplace leaves an existing entry alone, so on a duplicate it->second still names the file
      // that came first. The map holds its own copy of the name, which lets s be moved away below.
      auto [it, fresh] = origin.emplace(s.name, rel);
      if (!fresh) throw ArtError(rel + ": sprite '" + s.name + "' is also produced by " + it->second);
      all.push_back(std::move(s));
    }
  }
  return all;
}

AtlasSet buildAtlases(const std::vector<SpriteImage>& sprites, int maxSize, int padding,
                      const PageRules& pages) {
  // Sprites by page, the common page first, then the others by name.
  std::map<std::pair<bool, std::string>, std::vector<std::size_t>> byPage;
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const std::string page = pages.pageOf(sprites[i].name);
    // The bool is false for the common page and false sorts before true, which puts that page
    // first whatever its name. The values are positions in sprites, in source order.
    byPage[{page != PageRules::kCommon, page}].push_back(i);
  }
  AtlasSet set;
  set.index["pixelsPerUnit"] = 32;
  set.index["atlases"] = nlohmann::json::array();
  set.index["preload"] = nlohmann::json::array();
  nlohmann::json& out = set.index["sprites"];
  out = nlohmann::json::object();
  for (const auto& [key, members] : byPage) {
    std::vector<PackRect> rects;
    rects.reserve(members.size());
    for (std::size_t i : members) rects.push_back({sprites[i].image.w, sprites[i].image.h});
    const auto sizes = pack(rects, maxSize, padding);
    // The packer numbers atlases from 0 within one call, while the index counts across pages. If
    // the common page took two atlases, first is 2 for the next page, and its rectangle with atlas
    // 0 lands in atlas2.qoi.
    const std::size_t first = set.atlases.size();
    for (const auto& sz : sizes) {
      // Until emplace_back runs, the vector's size is the number of the atlas about to be added,
      // so the preload entry and the file name have to be made before it.
      if (!key.first) set.index["preload"].push_back(set.atlases.size());
      set.index["atlases"].push_back("atlas" + std::to_string(set.atlases.size()) + ".qoi");
      set.atlases.emplace_back(sz.w, sz.h);
    }
    for (std::size_t k = 0; k < members.size(); ++k) {
      // pack fills in the rectangles in place, and rects was built in member order, so the same k
      // finds both the position and the sprite.
      const PackRect& r = rects[k];
      const SpriteImage& sprite = sprites[members[k]];
      const std::size_t atlas = first + static_cast<std::size_t>(r.atlas);
      set.atlases[atlas].blit(sprite.image, r.x, r.y);
      out[sprite.name] = {
          {"atlas", atlas},         {"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}, {"pivotX", sprite.pivotX},
          {"pivotY", sprite.pivotY}};
    }
  }
  return set;
}

std::vector<std::string> readRequiredNames(const std::filesystem::path& file) {
  std::istringstream in(readText(file));
  std::vector<std::string> names;
  int lineNo = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++lineNo;
    const std::string l = trim(raw);
    if (l.empty() || l[0] == '#') continue;
    std::istringstream ls(l);
    std::string name, count;
    // Splitting at white space means a brace group must be written without spaces. "gem_{red,blue}
    // x2" ends up as gem_red_0, gem_red_1, gem_blue_0, gem_blue_1.
    ls >> name >> count;
    int n = 0;
    // Without a count n stays 0, which selects the bare name below. A count needs an 'x' followed
    // by digits, so "x3" passes while "3" and "x" are rejected.
    if (!count.empty()) {
      if (count[0] != 'x' || count.size() < 2 ||
          count.find_first_not_of("0123456789", 1) != std::string::npos)
        throw ArtError(file.string() + ":" + std::to_string(lineNo) + ": expected 'name' or 'name xN'");
      n = std::stoi(count.substr(1));
    }
    for (const auto& base : expandBraces(name)) {
      if (n == 0) names.push_back(base);
      for (int i = 0; i < n; ++i) names.push_back(base + "_" + std::to_string(i));
    }
  }
  return names;
}

void checkRequired(const nlohmann::json& index, const std::vector<std::string>& required,
                   const std::string& listName) {
  const auto& sprites = index.at("sprites");
  std::vector<std::string> missing;
  for (const auto& n : required)
    if (!sprites.contains(n)) missing.push_back(n);
  if (missing.empty()) return;
  std::string msg =
      std::to_string(missing.size()) + " sprite(s) listed in " + listName + " are missing from the atlas:";
  for (std::size_t i = 0; i < missing.size() && i < 40; ++i) msg += "\n  " + missing[i];
  if (missing.size() > 40) msg += "\n  ... and " + std::to_string(missing.size() - 40) + " more";
  throw ArtError(msg);
}

namespace {

// An atlas picture of an earlier build that the index no longer names would ship beside the game.
void removeStaleAtlases(const AtlasSet& set, const std::filesystem::path& outDir) {
  std::set<std::string> current;
  for (const auto& f : set.index["atlases"]) current.insert(f.get<std::string>());
  for (const auto& e : std::filesystem::directory_iterator(outDir)) {
    const std::string name = e.path().filename().string();
    const std::string ext = e.path().extension().string();
    // Matches "atlas", at least one digit and the extension, nothing else. In "atlas12.qoi" (11
    // characters) the first non-digit from position 5 on is at 7, which is 11 - 4. "atlas.qoi"
    // fails the length test and "atlas_old.qoi" the digit test, so both are left in place.
    const bool atlasName = name.rfind("atlas", 0) == 0 && (ext == ".qoi" || ext == ".png") &&
                           name.size() > 5 + ext.size() &&
                           name.find_first_not_of("0123456789", 5) == name.size() - ext.size();
    if (atlasName && current.count(name) == 0) std::filesystem::remove(e.path());
  }
}

}  // namespace

void writeAtlasSet(const AtlasSet& set, const std::filesystem::path& outDir) {
  std::filesystem::create_directories(outDir);
  // The folder has to exist by now, since directory_iterator throws on a missing one.
  removeStaleAtlases(set, outDir);
  for (std::size_t i = 0; i < set.atlases.size(); ++i)
    saveQoi(set.atlases[i], (outDir / ("atlas" + std::to_string(i) + ".qoi")).string());
  const auto jsonPath = outDir / "atlas.json";
  std::ofstream out(jsonPath);
  if (!out) throw ArtError("cannot write " + jsonPath.string());
  out << set.index.dump(1) << "\n";
}

Image contactSheet(const std::vector<SpriteImage>& sprites, const std::vector<std::string>& prefixes,
                   const std::string& fontFile) {
  std::vector<const SpriteImage*> pick;
  for (const auto& s : sprites) {
    bool ok = prefixes.empty();
    for (const auto& p : prefixes) ok = ok || s.name.rfind(p, 0) == 0;
    if (ok) pick.push_back(&s);
  }
  if (pick.empty()) throw ArtError("no sprite matches the sheet filter");
  // Remembered so that the end shuts SDL_ttf down only when this function started it; a caller
  // that already uses it keeps it.
  const bool ttfWasUp = TTF_WasInit() != 0;
  if (!ttfWasUp && TTF_Init() != 0) throw ArtError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  TTF_Font* font = TTF_OpenFont(fontFile.c_str(), 11);
  if (!font) throw ArtError("cannot open font " + fontFile + ": " + TTF_GetError());

  const int sheetW = 1800, labelH = 16, gap = 8;
  struct Cell {
    const SpriteImage* s;
    int zoom, x, y, w, h;
  };
  // Placement comes first and painting second, because the sheet's height is known only after the
  // last row has been laid out.
  std::vector<Cell> cells;
  int cx = gap, cy = gap, rowH = 0;
  for (const auto* s : pick) {
    const int big = std::max(s->image.w, s->image.h);
    // Smaller sprites are enlarged more: 32 pixels become 96, 64 become 128, and above 80 the
    // picture keeps its size.
    const int zoom = big <= 40 ? 3 : big <= 80 ? 2 : 1;
    int tw = 0, th = 0;
    TTF_SizeUTF8(font, s->name.c_str(), &tw, &th);
    const int w = std::max(s->image.w * zoom, std::min(tw, 220)), h = s->image.h * zoom + labelH;
    if (cx + w > sheetW && cx > gap) {
      cx = gap;
      cy += rowH + gap;
      rowH = 0;
    }
    cells.push_back({s, zoom, cx, cy, w, h});
    cx += w + gap;
    rowH = std::max(rowH, h);
  }
  Image sheet(sheetW, cy + rowH + gap);
  for (int y = 0; y < sheet.h; ++y)
    for (int x = 0; x < sheet.w; ++x) sheet.at(x, y) = {40, 40, 48, 255};
  for (const auto& c : cells) {
    const int iw = c.s->image.w * c.zoom, ih = c.s->image.h * c.zoom;
    Image big(iw, ih);
    for (int y = 0; y < ih; ++y)
      for (int x = 0; x < iw; ++x) {
        const bool dark = ((x / 8) + (y / 8)) % 2;
        big.at(x, y) = dark ? Rgba{96, 96, 104, 255} : Rgba{128, 128, 136, 255};
      }
    // Enlarges by repeating pixels, so edges stay hard. Blending onto the checkerboard lets it
    // show through transparent parts, and the finished cell is then copied to the sheet.
    Image scaled(iw, ih);
    for (int y = 0; y < ih; ++y)
      for (int x = 0; x < iw; ++x) scaled.at(x, y) = c.s->image.at(x / c.zoom, y / c.zoom);
    big.blend(scaled, 0, 0);
    sheet.blit(big, c.x, c.y);
    SDL_Color white{235, 235, 235, 255};
    if (SDL_Surface* txt = TTF_RenderUTF8_Blended(font, c.s->name.c_str(), white)) {
      // SDL_PIXELFORMAT_RGBA32 means the byte order R, G, B, A in memory on either endianness,
      // which the row[x * 4 + n] reads below depend on.
      SDL_Surface* conv = SDL_ConvertSurfaceFormat(txt, SDL_PIXELFORMAT_RGBA32, 0);
      if (conv) {
        Image label(std::min(conv->w, c.w), conv->h);
        for (int y = 0; y < label.h; ++y) {
          const auto* row =
              static_cast<const std::uint8_t*>(conv->pixels) + static_cast<std::ptrdiff_t>(y) * conv->pitch;
          for (int x = 0; x < label.w; ++x)
            label.at(x, y) = {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
        }
        sheet.blend(label, c.x, c.y + ih + 1);
        SDL_FreeSurface(conv);
      }
      SDL_FreeSurface(txt);
    }
  }
  TTF_CloseFont(font);
  if (!ttfWasUp) TTF_Quit();
  return sheet;
}

void writeTilesets(const std::vector<SpriteImage>& sprites, const std::filesystem::path& listDir,
                   const std::filesystem::path& outDir) {
  std::map<std::string, const SpriteImage*> byName;
  for (const auto& s : sprites) byName[s.name] = &s;
  std::vector<std::filesystem::path> lists;
  for (const auto& e : std::filesystem::directory_iterator(listDir))
    if (e.path().extension() == ".txt") lists.push_back(e.path());
  std::sort(lists.begin(), lists.end());
  std::filesystem::create_directories(outDir);
  constexpr int tile = 32, columns = 8;
  for (const auto& list : lists) {
    std::vector<std::string> names;
    std::istringstream in(readText(list));
    int lineNo = 0;
    for (std::string raw; std::getline(in, raw);) {
      ++lineNo;
      const std::string n = trim(raw);
      if (n.empty() || n[0] == '#') continue;
      auto it = byName.find(n);
      if (it == byName.end())
        throw ArtError(list.string() + ":" + std::to_string(lineNo) + ": no sprite named '" + n + "'");
      if (it->second->image.w != tile || it->second->image.h != tile)
        throw ArtError(list.string() + ":" + std::to_string(lineNo) + ": '" + n + "' is not 32x32 pixels");
      names.push_back(n);
    }
    const std::string world = list.stem().string();
    const int count = static_cast<int>(names.size());
    // Rounds up: 17 names need (17 + 7) / 8 = 3 rows. An empty list gives 0 rows, and the max
    // below still makes the picture one row high.
    const int rows = (count + columns - 1) / columns;
    Image img(columns * tile, std::max(1, rows) * tile);
    // Tile 10 goes to column 2, row 1, so to x 64, y 32. The loop that writes the tile ids must
    // walk names in this same order.
    for (int i = 0; i < count; ++i)
      img.blit(byName[names[static_cast<std::size_t>(i)]]->image, (i % columns) * tile, (i / columns) * tile);
    savePng(img, (outDir / (world + ".png")).string());
    std::ofstream tsx(outDir / (world + ".tsx"));
    tsx << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<tileset version=\"1.10\" tiledversion=\"1.10.2\" name=\"" << world
        << "\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"" << count << "\" columns=\"" << columns
        << "\">\n"
        << " <image source=\"" << world << ".png\" width=\"" << img.w << "\" height=\"" << img.h << "\"/>\n";
    for (int i = 0; i < count; ++i)
      tsx << " <tile id=\"" << i << "\">\n  <properties>\n   <property name=\"sprite\" value=\""
          << names[static_cast<std::size_t>(i)] << "\"/>\n  </properties>\n </tile>\n";
    tsx << "</tileset>\n";
    // Stream errors stick, so one test after the writes also catches a file that could not be
    // opened.
    if (!tsx) throw ArtError("cannot write the tile set of " + world);
  }
}

}  // namespace artc
