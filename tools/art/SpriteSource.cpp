/*
 * Turns sprite text into pictures in two stages. Parser reads the text line by line into a
 * SourceFile: a palette, variant axes, and sprites whose frames are grids of palette keys.
 * parseSource then checks the variant names, and renderSource draws each frame once for every
 * combination of the options its name uses. Grids keep keys rather than colours until renderGrid,
 * so one grid serves all recolourings. Line order matters: frames can be borrowed only from
 * sprites already begun, and a sprite closes when the next one starts or the text ends.
 */
#include "tools/art/SpriteSource.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace artc {

// A key without a colour gives opaque magenta rather than an error. The cast below is needed
// because char may be signed, and a negative value must not become an index.
Rgba Palette::get(char key) const {
  if (key == '.') return {0, 0, 0, 0};
  const auto& c = colours_[static_cast<unsigned char>(key)];
  return c ? *c : Rgba{255, 0, 255, 255};
}

namespace {

// Files are read in binary mode, so the '\r' of a Windows line ending is still there and is
// removed here.
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::vector<std::string> tokens(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// Accepts an optional sign and digits only, which std::stoi alone would not ensure: it reads
// "12px" as 12.
bool isInt(const std::string& s) {
  if (s.empty()) return false;
  std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw ArtError("cannot open " + p.string());
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Placeholders "{axis}" in a sprite name, in order of first appearance.
std::vector<std::string> placeholders(const std::string& name) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while ((pos = name.find('{', pos)) != std::string::npos) {
    const auto end = name.find('}', pos);
    if (end == std::string::npos) break;
    const std::string axis = name.substr(pos + 1, end - pos - 1);
    // A repeated axis is kept once. "{team}_{pose}_{team}" gives team and pose; listing team twice
    // would make renderSource step through its options twice over.
    if (std::find(out.begin(), out.end(), axis) == out.end()) out.push_back(axis);
    pos = end + 1;
  }
  return out;
}

// Makes one pass over a source. current_ is the open sprite while haveCurrent_ is true, and
// collectingRows_ tells whether pixel rows are welcome. src_.path and line_ name the place for
// errors, so an include swaps both. run() moves src_ out, so a Parser serves for one run.
class Parser {
 public:
  Parser(const std::string& path, const std::filesystem::path& root) : root_(root) { src_.path = path; }

  SourceFile run(const std::string& text) {
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
      ++line_;
      handle(trim(raw));
    }
    // No line closes the last sprite, so the end of the text does.
    finishSprite();
    return std::move(src_);
  }

 private:
  [[noreturn]] void fail(const std::string& msg) const { failAt(line_, msg); }
  // For faults noticed only later, such as a frame without rows, where line_ has already moved on.
  [[noreturn]] void failAt(int line, const std::string& msg) const {
    throw ArtError(src_.path + ":" + std::to_string(line) + ": " + msg);
  }

  void handle(const std::string& l) {
    if (l.empty()) {
      collectingRows_ = false;
      return;
    }
    // '#' can also be a palette key, so a comment needs a space after it: "##.." is a pixel row.
    // The bare "#" is what trim() leaves of an empty comment.
    if (l == "#" || l.rfind("# ", 0) == 0) return;
    const auto t = tokens(l);
    const std::string& kw = t[0];
    // A single word is a pixel row unless it is "frame". A directive missing its arguments is
    // therefore read as a row too.
    if (t.size() == 1 && kw != "frame") {
      row(l);
      return;
    }
    // Any directive ends the block of rows, so more rows need a new 'frame' line.
    collectingRows_ = false;
    if (kw == "include") return doInclude(t);
    if (kw == "palette") return doPalette(t);
    if (kw == "color") return doColour(t);
    if (kw == "variants") return doVariants(t);
    if (kw == "option") return doOption(t);
    if (kw == "scale") return doScale(t);
    if (kw == "outline") return doOutline(t);
    if (kw == "sprite" || kw == "part") return doSprite(t, kw == "part");
    if (kw == "frame") return doFrame(t);
    if (kw == "place") return doPlace(t);
    fail("unknown directive '" + kw + "'");
  }

  // Reads another file's lines in place: shared variant axes and colours live in *.inc files.
  void doInclude(const std::vector<std::string>& t) {
    if (t.size() != 2) fail("expected: include FILE");
    // The limit stops a file that includes itself. depth_ is not restored on failure, as the
    // exception abandons the whole parse.
    if (++depth_ > 8) fail("includes nested too deeply");
    std::string text;
    try {
      text = readFile(root_ / t[1]);
    } catch (const ArtError& e) {
      // The message from readFile has no position, so it is thrown again with the line of the
      // include.
      fail(e.what());
    }
    const std::string savedPath = src_.path;
    const int savedLine = line_;
    src_.path = t[1];
    line_ = 0;
    std::istringstream in(text);
    for (std::string raw; std::getline(in, raw);) {
      ++line_;
      handle(trim(raw));
    }
    // A frame opened inside the included file must not take rows from the including one.
    collectingRows_ = false;
    src_.path = savedPath;
    line_ = savedLine;
    --depth_;
  }

  void doPalette(const std::vector<std::string>& t) {
    if (t.size() != 2) fail("expected: palette FILE");
    try {
      loadPaletteFile(root_ / t[1], src_.palette, root_);
    } catch (const ArtError& e) {
      fail(std::string("in palette include: ") + e.what());
    }
  }

  void doColour(const std::vector<std::string>& t) {
    if (t.size() != 3 || t[1].size() != 1) fail("expected: color KEY RRGGBB[AA] with a single-character key");
    // Palette::get() answers for '.' before looking at the table, so a colour set here would never
    // show.
    if (t[1] == ".") fail("'.' is always transparent and cannot be redefined");
    Rgba c;
    if (!parseHexColour(t[2], c)) fail("bad colour '" + t[2] + "' (expected RRGGBB or RRGGBBAA)");
    src_.palette.set(t[1][0], c);
  }

  void doVariants(const std::vector<std::string>& t) {
    if (t.size() != 2) fail("expected: variants AXIS");
    for (const auto& a : src_.axes)
      if (a.name == t[1]) fail("variant axis '" + t[1] + "' declared twice");
    src_.axes.push_back({t[1], {}});
  }

  void doOption(const std::vector<std::string>& t) {
    // An option belongs to the axis declared last, which is where it is appended at the end.
    if (src_.axes.empty()) fail("'option' outside a 'variants' block");
    if (t.size() < 2) fail("expected: option NAME [KEY=RRGGBB ...] [@palette-file]");
    VariantOption opt{t[1], {}};
    for (std::size_t i = 2; i < t.size(); ++i) {
      const std::string& s = t[i];
      if (s[0] == '@') {
        Palette p;
        try {
          loadPaletteFile(root_ / s.substr(1), p, root_);
        } catch (const ArtError& e) {
          fail(std::string("in variant palette: ") + e.what());
        }
        // Each colour the file sets becomes a swap. Swaps are applied in list order, so later
        // words on the line win for the same key.
        for (int k = 0; k < 256; ++k) {
          const char key = static_cast<char>(k);
          if (key != '.' && p.has(key)) opt.swaps.push_back({key, p.get(key)});
        }
        continue;
      }
      Rgba c;
      if (s.size() < 3 || s[1] != '=' || !parseHexColour(s.substr(2), c))
        fail("bad swap '" + s + "' (expected KEY=RRGGBB[AA])");
      // The key must already have a colour, so palette and color lines come before the options
      // that swap them.
      if (!src_.palette.has(s[0]) || s[0] == '.')
        fail(std::string("variant swaps key '") + s[0] + "', which is not in the palette");
      opt.swaps.push_back({s[0], c});
    }
    src_.axes.back().options.push_back(std::move(opt));
  }

  void doScale(const std::vector<std::string>& t) {
    if (t.size() != 2 || !isInt(t[1]) || std::stoi(t[1]) < 1 || std::stoi(t[1]) > 16)
      fail("expected: scale N with 1 <= N <= 16");
    // Sprites copy this value when they start, so it affects only those that follow.
    scale_ = std::stoi(t[1]);
  }

  // Returns 0 for "none", which renderGrid takes as no outline.
  char outlineKey(const std::string& s) {
    if (s == "none") return 0;
    if (s.size() != 1 || !src_.palette.has(s[0]) || s[0] == '.')
      fail("outline key '" + s + "' is not in the palette");
    return s[0];
  }

  void doOutline(const std::vector<std::string>& t) {
    if (t.size() != 2) fail("expected: outline KEY|none");
    outline_ = outlineKey(t[1]);
  }

  void doSprite(const std::vector<std::string>& t, bool part) {
    // Closing the previous sprite first puts it in src_.sprites, where the duplicate check below
    // can see it.
    finishSprite();
    if (t.size() < 2)
      fail(std::string("expected: ") + (part ? "part" : "sprite") +
           " NAME [pivot X Y] [outline K] [scale N]");
    SpriteDef s;
    s.name = t[1];
    s.line = line_;
    s.isPart = part;
    s.scale = scale_;
    // A part does not take the file-wide outline. It is never rendered by itself, and the sprite
    // it is placed in gets one outline around the combined shape.
    s.outline = part ? 0 : outline_;
    for (std::size_t i = 2; i < t.size();) {
      if (t[i] == "pivot" && i + 2 < t.size()) {
        try {
          // The pivot is a fraction of the frame size, not a pixel position: renderSource
          // multiplies it by the grid's width and height.
          s.pivotX = std::stof(t[i + 1]);
          s.pivotY = std::stof(t[i + 2]);
        } catch (...) {
          fail("pivot needs two numbers");
        }
        i += 3;
      } else if (t[i] == "outline" && i + 1 < t.size()) {
        s.outline = outlineKey(t[i + 1]);
        i += 2;
      } else if (t[i] == "scale" && i + 1 < t.size() && isInt(t[i + 1])) {
        s.scale = std::max(1, std::stoi(t[i + 1]));
        i += 2;
      } else {
        fail("unexpected '" + t[i] + "' in sprite line");
      }
    }
    for (const auto& other : src_.sprites)
      if (other.name == s.name)
        fail("sprite '" + s.name + "' defined twice (first at line " + std::to_string(other.line) + ")");
    current_ = std::move(s);
    haveCurrent_ = true;
  }

  // Only a bare 'frame' line leaves a height of 0, until its first row arrives. This runs before
  // the next frame is added and when the sprite closes.
  void finishFrame() {
    if (haveCurrent_ && !current_.frames.empty() && current_.frames.back().h == 0)
      failAt(frameLine_, "frame has no rows");
  }

  // Moves the open sprite into src_.sprites; does nothing when none is open.
  void finishSprite() {
    if (!haveCurrent_) return;
    finishFrame();
    if (current_.frames.empty()) failAt(current_.line, "sprite '" + current_.name + "' has no frames");
    src_.sprites.push_back(std::move(current_));
    current_ = SpriteDef{};
    haveCurrent_ = false;
  }

  // Resolves NAME or NAME@i, with frame 0 as the default. The result refers into a vector of
  // frames that may move when a frame is added, so both callers copy the grid.
  const Grid& lookup(const std::string& ref) {
    std::string name = ref;
    std::size_t index = 0;
    const auto at = ref.find('@');
    if (at != std::string::npos) {
      name = ref.substr(0, at);
      if (!isInt(ref.substr(at + 1))) fail("bad frame reference '" + ref + "'");
      // A negative number becomes a huge index here and fails the range check below.
      index = static_cast<std::size_t>(std::stoi(ref.substr(at + 1)));
    }
    const std::vector<Grid>* frames = nullptr;
    // The open sprite is not in src_.sprites yet, so it is checked separately. This lets a sprite
    // reuse its own earlier frames by name.
    if (haveCurrent_ && name == current_.name) frames = &current_.frames;
    for (const auto& s : src_.sprites)
      if (s.name == name) frames = &s.frames;
    if (!frames) fail("'" + name + "' is not a part or sprite defined earlier in this file");
    if (index >= frames->size()) fail("'" + name + "' has no frame " + std::to_string(index));
    return (*frames)[index];
  }

  // Flips first, then shifts within the same size, dropping cells that leave the grid. The row
  // "abc" with flipx and dx = 1 puts 'c' at 1 and 'b' at 2, and loses 'a'.
  static Grid transformed(const Grid& g, bool flipx, bool flipy, int dx, int dy) {
    Grid out(g.w, g.h);
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x) {
        const int sx = flipx ? g.w - 1 - x : x;
        const int sy = flipy ? g.h - 1 - y : y;
        const int tx = x + dx, ty = y + dy;
        if (tx >= 0 && tx < g.w && ty >= 0 && ty < g.h) out.at(tx, ty) = g.at(sx, sy);
      }
    return out;
  }

  void doFrame(const std::vector<std::string>& t) {
    if (!haveCurrent_) fail("'frame' outside a sprite");
    finishFrame();
    frameLine_ = line_;
    if (t.size() == 1) {
      // Starts with no size; row() sets the width from the first row and adds to the height with
      // each one.
      current_.frames.emplace_back();
      collectingRows_ = true;
      return;
    }
    if (t[1] == "size") {
      if (t.size() != 4 || !isInt(t[2]) || !isInt(t[3]) || std::stoi(t[2]) < 1 || std::stoi(t[3]) < 1)
        fail("expected: frame size W H");
      // collectingRows_ is false at this point, so a sized frame is filled by 'place' lines, not
      // by rows.
      current_.frames.emplace_back(std::stoi(t[2]), std::stoi(t[3]));
      return;
    }
    if (t[1] == "copy") {
      if (t.size() < 3)
        fail("expected: frame copy INDEX|NAME[@i] [shift DX DY] [flipx] [flipy] [swap A=B]...");
      // A plain number is a frame of this sprite; anything else is looked up by name.
      Grid base = isInt(t[2]) ? ownFrame(std::stoi(t[2])) : lookup(t[2]);
      bool fx = false, fy = false;
      int dx = 0, dy = 0;
      std::vector<std::pair<char, char>> swaps;
      for (std::size_t i = 3; i < t.size();) {
        if (t[i] == "swap" && i + 1 < t.size() && t[i + 1].size() == 3 && t[i + 1][1] == '=') {
          const char from = t[i + 1][0], to = t[i + 1][2];
          if (!src_.palette.has(to)) fail(std::string("swap to '") + to + "', which is not in the palette");
          swaps.push_back({from, to});
          i += 2;
        } else if (t[i] == "flipx") {
          fx = true;
          ++i;
        } else if (t[i] == "flipy") {
          fy = true;
          ++i;
        } else if (t[i] == "shift" && i + 2 < t.size() && isInt(t[i + 1]) && isInt(t[i + 2])) {
          dx = std::stoi(t[i + 1]);
          dy = std::stoi(t[i + 2]);
          i += 3;
        } else
          fail("unexpected '" + t[i] + "' in frame copy");
      }
      Grid g = transformed(base, fx, fy, dx, dy);
      // Each cell changes at most once, because the search stops at the first match. "swap a=b
      // swap b=a" therefore exchanges the two keys instead of turning both into one.
      for (char& c : g.cells)
        for (const auto& [from, to] : swaps)
          if (c == from) {
            c = to;
            break;
          }
      current_.frames.push_back(std::move(g));
      return;
    }
    fail("unexpected '" + t[1] + "' after frame");
  }

  Grid ownFrame(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= current_.frames.size())
      fail("frame copy " + std::to_string(i) + ": no such frame yet");
    return current_.frames[static_cast<std::size_t>(i)];
  }

  void doPlace(const std::vector<std::string>& t) {
    if (!haveCurrent_ || current_.frames.empty()) fail("'place' needs a frame to draw into");
    if (t.size() < 4 || !isInt(t[2]) || !isInt(t[3])) fail("expected: place NAME[@i] X Y [flipx] [flipy]");
    Grid& dst = current_.frames.back();
    // A bare frame has no extent before its first row, so there is nothing to draw on.
    if (dst.h == 0) fail("'place' needs a frame with rows or a size");
    const Grid src = lookup(t[1]);  // copy: the source may be the frame being drawn into
    bool fx = false, fy = false;
    for (std::size_t i = 4; i < t.size(); ++i) {
      if (t[i] == "flipx")
        fx = true;
      else if (t[i] == "flipy")
        fy = true;
      else
        fail("unexpected '" + t[i] + "' in place");
    }
    const Grid g = transformed(src, fx, fy, 0, 0);
    const int ox = std::stoi(t[2]), oy = std::stoi(t[3]);
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x) {
        const char c = g.at(x, y);
        const int tx = ox + x, ty = oy + y;
        // Transparent cells are skipped, so a part does not erase what lies under its gaps.
        // Positions may be negative; whatever falls outside the frame is cut off.
        if (c != '.' && tx >= 0 && tx < dst.w && ty >= 0 && ty < dst.h) dst.at(tx, ty) = c;
      }
  }

  void row(const std::string& l) {
    if (!collectingRows_) fail("pixel row outside a frame (rows must follow a 'frame' line)");
    Grid& g = current_.frames.back();
    for (std::size_t i = 0; i < l.size(); ++i)
      if (!src_.palette.has(l[i]))
        fail(std::string("character '") + l[i] + "' at column " + std::to_string(i + 1) +
             " is not in the palette");
    const int w = static_cast<int>(l.size());
    // The first row fixes the width for the whole frame. Rows were trimmed earlier, so blanks
    // cannot pad a short one; it needs '.' instead.
    if (g.h > 0 && w != g.w)
      fail("ragged row: " + std::to_string(w) + " characters, but the frame's first row has " +
           std::to_string(g.w));
    g.w = w;
    // A whole row is appended at once, so w, h and cells stay in step.
    g.cells.insert(g.cells.end(), l.begin(), l.end());
    ++g.h;
  }

  std::filesystem::path root_;
  SourceFile src_;
  SpriteDef current_;
  bool haveCurrent_ = false;
  bool collectingRows_ = false;
  int line_ = 0;
  // Line of the latest 'frame' directive, kept for errors found after more lines have been read.
  int frameLine_ = 0;
  // scale_ and outline_ are the defaults for sprites that start later; a sprite line can override
  // both.
  int scale_ = 1;
  char outline_ = 0;
  int depth_ = 0;
};

}  // namespace

// Parses the file with a Parser of its own and copies its colours into pal, replacing those with
// the same key and keeping the rest.
void loadPaletteFile(const std::filesystem::path& file, Palette& pal, const std::filesystem::path& root) {
  const std::string text = readFile(file);
  // A palette file is a source holding colour lines (and includes) only.
  SourceFile f = Parser(file.string(), root).run(text);
  // The counter is an int because a char could never reach 256 to end the loop.
  for (int k = 0; k < 256; ++k) {
    const char key = static_cast<char>(k);
    if (key != '.' && f.palette.has(key)) pal.set(key, f.palette.get(key));
  }
  if (!f.sprites.empty() || !f.axes.empty())
    throw ArtError(file.string() + ": a palette file may hold only colours");
}

SourceFile parseSource(const std::string& text, const std::string& path, const std::filesystem::path& root) {
  // Names are checked only after the whole text is read, so an axis may be declared below the
  // sprite that uses it.
  SourceFile src = Parser(path, root).run(text);
  for (const auto& s : src.sprites) {
    for (const auto& axis : placeholders(s.name)) {
      const bool known =
          std::any_of(src.axes.begin(), src.axes.end(), [&](const VariantAxis& a) { return a.name == axis; });
      if (!known)
        throw ArtError(path + ":" + std::to_string(s.line) + ": sprite name uses unknown variant axis '{" +
                       axis + "}'");
    }
  }
  // renderSource starts at option 0 of each axis it uses, so that option has to exist.
  for (const auto& a : src.axes)
    if (a.options.empty()) throw ArtError(path + ": variant axis '" + a.name + "' has no options");
  return src;
}

// Adds the outline on the grid and enlarges afterwards, so the outline is `scale` pixels thick. A
// single solid cell becomes a plus of five cells in a 3x3 grid.
Image renderGrid(const Grid& g, const Palette& pal, int scale, char outline) {
  Grid src = g;
  if (outline) {
    src = Grid(g.w + 2, g.h + 2);
    // A cell is solid by the alpha of its colour in this palette, so a variant that makes a key
    // transparent also changes the outline's shape.
    auto solid = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < g.w && y < g.h && pal.get(g.at(x, y)).a > 0;
    };
    for (int y = 0; y < src.h; ++y)
      for (int x = 0; x < src.w; ++x) {
        const int gx = x - 1, gy = y - 1;
        if (solid(gx, gy)) {
          // Only the four direct neighbours count below, so the outline leaves diagonal corners
          // open.
          src.at(x, y) = g.at(gx, gy);
        } else if (solid(gx - 1, gy) || solid(gx + 1, gy) || solid(gx, gy - 1) || solid(gx, gy + 1)) {
          src.at(x, y) = outline;
        }
      }
  }
  Image img(src.w * scale, src.h * scale);
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) {
      const Rgba c = pal.get(src.at(x, y));
      for (int sy = 0; sy < scale; ++sy)
        for (int sx = 0; sx < scale; ++sx) img.at(x * scale + sx, y * scale + sy) = c;
    }
  return img;
}

std::vector<SpriteImage> renderSource(const SourceFile& src) {
  std::vector<SpriteImage> out;
  for (const auto& s : src.sprites) {
    if (s.isPart) continue;
    std::vector<const VariantAxis*> used;
    for (const auto& name : placeholders(s.name))
      for (const auto& a : src.axes)
        if (a.name == name) used.push_back(&a);
    // Apply the axes in the order they were declared, so later axes win on shared keys.
    std::sort(used.begin(), used.end(), [&](const VariantAxis* a, const VariantAxis* b) { return a < b; });
    // One counter per axis, holding the option chosen for the current combination.
    std::vector<std::size_t> pick(used.size(), 0);
    while (true) {
      // Each combination starts from a fresh copy, so swaps of the previous one do not linger.
      Palette pal = src.palette;
      std::string name = s.name;
      for (std::size_t i = 0; i < used.size(); ++i) {
        const VariantOption& opt = used[i]->options[pick[i]];
        for (const auto& [k, c] : opt.swaps) pal.set(k, c);
        const std::string ph = "{" + used[i]->name + "}";
        for (std::size_t p; (p = name.find(ph)) != std::string::npos;) name.replace(p, ph.size(), opt.name);
      }
      for (std::size_t f = 0; f < s.frames.size(); ++f) {
        const Grid& g = s.frames[f];
        SpriteImage si;
        // A single frame keeps the plain name; the frames of "walk" become walk_0, walk_1 and so
        // on.
        si.name = s.frames.size() == 1 ? name : name + "_" + std::to_string(f);
        si.image = renderGrid(g, pal, s.scale, s.outline);
        // The pivot stays on the same art pixel when the outline grows the canvas.
        const int pad = s.outline ? 1 : 0;
        // With a height of 10, a pivotY of 1 and an outline, the result is (10 + 1) / 12, the
        // bottom edge of the art rather than of the outline.
        si.pivotX = (s.pivotX * g.w + pad) / (g.w + 2 * pad);
        si.pivotY = (s.pivotY * g.h + pad) / (g.h + 2 * pad);
        out.push_back(std::move(si));
      }
      // Steps the counters like an odometer, the first axis fastest. Axes of 2 and 3 options give
      // (0,0), (1,0), (0,1), (1,1), (0,2), (1,2). When all have wrapped, i reaches used.size() and
      // the loop ends; a sprite without axes gets there after one round.
      std::size_t i = 0;
      for (; i < used.size(); ++i) {
        if (++pick[i] < used[i]->options.size()) break;
        pick[i] = 0;
      }
      if (i == used.size()) break;
    }
  }
  return out;
}

}  // namespace artc
