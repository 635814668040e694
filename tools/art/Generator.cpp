/*
 * Reads a text of picture descriptions line by line and paints the pictures from simple shapes and
 * seeded random numbers. generatePictures makes a Gen for the text; run splits lines into words,
 * handle carries out a directive, and layer paints onto the canvas of the open picture. Layers
 * paint in text order, so later ones go over earlier ones. A new picture line or the end of the
 * text makes finish enlarge the canvas and add it to the result. A palette key must be defined
 * before the layer that uses it and stays in force for later pictures of the same text.
 */
#include "tools/art/Generator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

namespace artc {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Small deterministic generator so pictures never change between builds or machines.
struct Rng {
  std::uint32_t s;
  // A state of 0 would make next return 0 for ever; the + 1 turns seed 0 into state 1. The large
  // odd factor spreads neighbouring seeds apart.
  explicit Rng(std::uint32_t seed) : s(seed * 2654435761u + 1u) {}
  std::uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  double unit() { return (next() & 0xFFFFFF) / double(0x1000000); }
  // Both ends are included: range(3, 5) adds 0, 1 or 2 to 3, because unit() divides 24 bits by
  // 2^24 and so stays below 1.
  int range(int lo, int hi) { return lo + static_cast<int>(unit() * (hi - lo + 1)); }
};

struct Params {
  std::map<std::string, std::string> kv;
  std::string where;

  bool has(const std::string& k) const { return kv.count(k) != 0; }
  double num(const std::string& k, double def) const {
    auto it = kv.find(k);
    if (it == kv.end()) return def;
    try {
      return std::stod(it->second);
    } catch (...) {
      throw ArtError(where + ": '" + k + "' needs a number, got '" + it->second + "'");
    }
  }
  int integer(const std::string& k, int def) const { return static_cast<int>(std::lround(num(k, def))); }
};

class Canvas {
 public:
  Canvas(int w, int h) : img(w, h) {}
  Image img;

  // x wraps around by default, so a shape that leaves on one side comes in on the other and the
  // picture can repeat sideways; y is cut off at the edges. With a width of 64, x = -1 becomes (-1
  // + 64) % 64 = 63.
  void put(int x, int y, Rgba c, bool wrap = true) {
    if (y < 0 || y >= img.h) return;
    if (wrap)
      x = ((x % img.w) + img.w) % img.w;
    else if (x < 0 || x >= img.w)
      return;
    Image one(1, 1);
    one.at(0, 0) = c;
    img.blend(one, x, y);
  }
  void disc(double cx, double cy, double r, Rgba c) {
    // One pixel of margin makes up for the casts, which cut towards zero; the distance test then
    // picks the pixels.
    for (int y = static_cast<int>(cy - r) - 1; y <= cy + r + 1; ++y)
      for (int x = static_cast<int>(cx - r) - 1; x <= cx + r + 1; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) put(x, y, c);
  }
};

// Holds the state between the lines of one text: the palette, the finished pictures and the open
// one. canvas_ is non-null exactly while a picture is open. An object serves one run, since run
// moves out_ away and line_ keeps counting.
class Gen {
 public:
  Gen(const std::string& path, const std::filesystem::path& root) : path_(path), root_(root) {}

  std::vector<SpriteImage> run(const std::string& text) {
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
      ++line_;
      std::istringstream ls(raw);
      std::vector<std::string> t;
      for (std::string s; ls >> s;) t.push_back(s);
      // A '#' marks a comment only at the start of the first word; later in the line it is part of
      // an ordinary word.
      if (t.empty() || t[0] == "#" || t[0].rfind("#", 0) == 0) continue;
      handle(t);
    }
    // The last picture has no following picture line to close it.
    finish();
    return std::move(out_);
  }

 private:
  [[noreturn]] void fail(const std::string& m) const { throw ArtError(where() + ": " + m); }
  std::string where() const { return path_ + ":" + std::to_string(line_); }

  // A missing optional colour comes back with alpha 0, and the layers test that alpha (light.a,
  // line.a) to leave the part out. A palette entry with alpha 0 has the same effect.
  Rgba colour(const Params& p, const std::string& k, bool required = true) const {
    auto it = p.kv.find(k);
    if (it == p.kv.end()) {
      if (required) fail("layer needs " + k + "=KEY");
      return {0, 0, 0, 0};
    }
    if (it->second.size() != 1 || !pal_.has(it->second[0]))
      fail(k + "='" + it->second + "' is not a palette key");
    return pal_.get(it->second[0]);
  }

  void handle(const std::vector<std::string>& t) {
    if (t[0] == "palette") {
      if (t.size() != 2) fail("expected: palette FILE");
      loadPaletteFile(root_ / t[1], pal_, root_);
    } else if (t[0] == "color") {
      Rgba c;
      if (t.size() != 3 || t[1].size() != 1 || !parseHexColour(t[2], c))
        fail("expected: color KEY RRGGBB[AA]");
      pal_.set(t[1][0], c);
    } else if (t[0] == "picture") {
      // Closes the previous picture before name_, scale_ and the pivot are overwritten, since
      // finish still reads them.
      finish();
      if (t.size() < 5 || t[2] != "size") fail("expected: picture NAME size W H [scale N] [pivot X Y]");
      name_ = t[1];
      int w = 0, h = 0;
      try {
        w = std::stoi(t[3]);
        h = std::stoi(t[4]);
      } catch (...) {
        fail("picture size needs two numbers");
      }
      // The limit holds for the size before scaling: a width of 400 with scale 2 gives 800 pixels.
      if (w < 1 || h < 1 || w > 4096 || h > 4096) fail("picture size out of range");
      scale_ = 1;
      pivotX_ = pivotY_ = 0.5f;
      for (std::size_t i = 5; i < t.size(); ++i) {
        // An option takes its values along by moving i, and the loop's ++i steps over the last
        // word used. atoi gives 0 for a word that is no number, which max lifts to 1.
        if (t[i] == "scale" && i + 1 < t.size())
          scale_ = std::max(1, std::atoi(t[++i].c_str()));
        else if (t[i] == "pivot" && i + 2 < t.size()) {
          pivotX_ = std::strtof(t[i + 1].c_str(), nullptr);
          pivotY_ = std::strtof(t[i + 2].c_str(), nullptr);
          i += 2;
        } else
          fail("unexpected '" + t[i] + "' in picture line");
      }
      canvas_ = std::make_unique<Canvas>(w, h);
    } else if (t[0] == "layer") {
      if (!canvas_) fail("'layer' before any 'picture'");
      if (t.size() < 2) fail("expected: layer KIND key=value ...");
      Params p;
      p.where = where();
      for (std::size_t i = 2; i < t.size(); ++i) {
        // Splits at the first '=', so the value may contain more of them. A key given twice keeps
        // its last value.
        const auto eq = t[i].find('=');
        if (eq == std::string::npos) fail("expected key=value, got '" + t[i] + "'");
        p.kv[t[i].substr(0, eq)] = t[i].substr(eq + 1);
      }
      layer(t[1], p);
    } else {
      fail("unknown directive '" + t[0] + "'");
    }
  }

  void finish() {
    // Does nothing without an open picture, so the first picture line can call it too.
    if (!canvas_) return;
    SpriteImage si;
    si.name = name_;
    const Image& src = canvas_->img;
    si.image = Image(src.w * scale_, src.h * scale_);
    for (int y = 0; y < si.image.h; ++y)
      for (int x = 0; x < si.image.w; ++x) si.image.at(x, y) = src.at(x / scale_, y / scale_);
    si.pivotX = pivotX_;
    si.pivotY = pivotY_;
    out_.push_back(std::move(si));
    canvas_.reset();
  }

  // Sum of sines with whole-number frequencies: periodic over the picture width.
  std::function<double(int)> wave(const Params& p) const {
    Rng rng(static_cast<std::uint32_t>(p.integer("seed", 1)));
    const int terms = p.integer("terms", 3);
    const int fmin = p.integer("minfreq", 1), fmax = p.integer("maxfreq", 6);
    const double amp = p.num("amp", 20), base = p.num("base", canvas_->img.h * 0.6);
    struct T {
      double f, a, ph;
    };
    std::vector<T> ts;
    double total = 0;
    for (int i = 0; i < terms; ++i) {
      const double f = rng.range(fmin, fmax);
      // The terms weigh 1, 1/2, 1/3 and so on. Dividing by their sum later (about 1.83 for three
      // terms) keeps the curve within amp of base before it is rounded to steps.
      const double a = 1.0 / (1.0 + i);
      ts.push_back({f, a, rng.unit() * 2 * kPi});
      total += a;
    }
    const int w = canvas_->img.w;
    const double step = p.num("step", 1);  // flat steps for a chunkier, terraced edge
    // Captures copies, because the returned function outlives these locals.
    return [=](int x) {
      double v = 0;
      for (const auto& tm : ts) v += tm.a * std::sin(2 * kPi * tm.f * x / w + tm.ph);
      // y grows downwards, so subtracting makes a positive wave value a hill. With step 4, a y of
      // 61 then becomes round(15.25) * 4 = 60.
      double y = base - amp * v / total;
      if (step > 1) y = std::round(y / step) * step;
      return y;
    };
  }

  void layer(const std::string& kind, const Params& p) {
    Canvas& c = *canvas_;
    const int W = c.img.w, H = c.img.h;
    // Seeds afresh for this layer, so changing one layer leaves the random choices of the others
    // alone. Within a layer the picture depends on the number and order of draws: one draw more
    // changes what follows.
    Rng rng(static_cast<std::uint32_t>(p.integer("seed", 7)));
    if (kind == "gradient") {
      const Rgba a = colour(p, "top"), b = colour(p, "bottom");
      const int bands = std::max(1, p.integer("bands", 8));
      const int y0 = p.integer("from", 0), y1 = p.integer("to", H);
      for (int y = y0; y < y1; ++y) {
        // Turns the row into a band number, and that into a share of the way to the bottom colour.
        // With 8 bands over 64 rows, row 8 gives 1 / 7 and row 63 gives 7 / 7, so the last band
        // has exactly the bottom colour. A single band stays at the top colour.
        const double tt = std::floor(double(y - y0) / std::max(1, y1 - y0) * bands) / std::max(1, bands - 1);
        auto m = [&](std::uint8_t u, std::uint8_t v) {
          return static_cast<std::uint8_t>(u + (v - u) * std::min(1.0, tt));
        };
        const Rgba col{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
        for (int x = 0; x < W; ++x) c.put(x, y, col);
      }
    } else if (kind == "ridge") {
      const auto f = wave(p);
      const Rgba fill = colour(p, "fill"), line = colour(p, "outline", false),
                 light = colour(p, "light", false);
      const Rgba dots = colour(p, "dots", false);
      const int lightW = p.integer("lightwidth", 3);
      const double density = p.num("density", 0.02);
      for (int x = 0; x < W; ++x) {
        const int top = static_cast<int>(std::lround(f(x)));
        for (int y = std::max(0, top); y < H; ++y) {
          Rgba col = fill;
          // With lightwidth 3 this lights rows top to top + 3; an outline then goes over row top
          // and leaves three lit rows.
          if (light.a && y < top + 1 + lightW) col = light;
          c.put(x, y, col);
        }
        if (line.a) {
          c.put(x, top, line);
          // Close vertical gaps on steep slopes so the outline stays unbroken.
          const int prev = static_cast<int>(std::lround(f((x - 1 + W) % W)));
          for (int y = std::min(prev, top); y < std::max(prev, top); ++y) c.put(x, y, line);
        }
      }
      if (dots.a) {
        // This is the number of tries, not of dots: a point above the ridge or in its lit strip is
        // dropped by the test below. 128 x 64 pixels at density 0.02 make 163 tries.
        const int n = static_cast<int>(W * H * density);
        for (int i = 0; i < n; ++i) {
          const int x = rng.range(0, W - 1), y = rng.range(0, H - 1);
          if (y > f(x) + lightW + 3) {
            c.put(x, y, dots);
            if (rng.unit() < 0.5) c.put(x + 1, y, dots);
          }
        }
      }
    } else if (kind == "peaks") {
      const Rgba fill = colour(p, "fill"), snow = colour(p, "snow", false),
                 line = colour(p, "outline", false);
      const Rgba shade = colour(p, "shade", false);
      const int n = p.integer("count", 5);
      const double base = p.num("base", H * 0.7), hmin = p.num("minheight", 60),
                   hmax = p.num("maxheight", 120);
      for (int i = 0; i < n; ++i) {
        // Gives peak i its own slot and puts it between 30% and 70% of the way through: with five
        // peaks on 200 pixels the first lies between 12 and 28.
        const double cx = (i + 0.3 + rng.unit() * 0.4) * W / n;
        const double ph = hmin + rng.unit() * (hmax - hmin);
        const double half = ph * (0.9 + rng.unit() * 0.6);
        const double snowLine = ph * p.num("snowfrac", 0.3);
        for (int dx = static_cast<int>(-half) - 1; dx <= half + 1; ++dx) {
          const double top = base - ph * (1.0 - std::abs(dx) / half);
          if (std::abs(dx) > half) continue;
          // A small deterministic jag keeps the slopes from looking ruled.
          const int jag = static_cast<int>((std::sin(dx * 0.7 + i) + std::sin(dx * 0.23 + 2 * i)) * 1.5);
          const int ty = static_cast<int>(top) + jag;
          for (int y = ty; y < H; ++y) {
            Rgba col = (shade.a && dx > 0) ? shade : fill;
            // The remainder moves the snow edge by up to 4 pixels up or down from column to
            // column, as % keeps the sign of a negative value.
            if (snow.a && y < base - ph + snowLine + ((dx * 7 + i * 13) % 5)) col = snow;
            c.put(static_cast<int>(cx) + dx, y, col);
          }
          if (line.a) {
            c.put(static_cast<int>(cx) + dx, ty, line);
            c.put(static_cast<int>(cx) + dx, ty - 1, line);
          }
        }
      }
    } else if (kind == "clouds") {
      const Rgba fill = colour(p, "fill"), shade = colour(p, "shade", false),
                 line = colour(p, "outline", false);
      const int n = p.integer("count", 6);
      const int ymin = p.integer("ymin", H / 8), ymax = p.integer("ymax", H / 3);
      const double size = p.num("size", 12);
      struct Puff {
        double x, y, r;
      };
      for (int i = 0; i < n; ++i) {
        const double cx = (i + rng.unit() * 0.6) * W / n, cy = rng.range(ymin, ymax);
        std::vector<Puff> puffs;
        const int k = rng.range(3, 5);
        for (int j = 0; j < k; ++j) {
          const double r = size * (0.55 + rng.unit() * 0.5) * (j == k / 2 ? 1.3 : 1.0);
          puffs.push_back({cx + (j - k / 2.0) * size * 0.9, cy - r * 0.3, r});
        }
        // A point is inside if some puff holds it and it is not below the flat base at cy + size *
        // 0.45. grow widens both, so a call with 1.0 after the one with 0 has failed finds the
        // ring for the outline.
        auto inside = [&](double x, double y, double grow) {
          if (y > cy + size * 0.45 + grow) return false;
          for (const auto& pf : puffs)
            if ((x - pf.x) * (x - pf.x) + (y - pf.y) * (y - pf.y) <= (pf.r + grow) * (pf.r + grow))
              return true;
          return false;
        };
        const int x0 = static_cast<int>(cx - size * (k + 2)), x1 = static_cast<int>(cx + size * (k + 2));
        const int y0 = static_cast<int>(cy - size * 2.5), y1 = static_cast<int>(cy + size + 2);
        for (int y = y0; y <= y1; ++y)
          for (int x = x0; x <= x1; ++x) {
            if (inside(x, y, 0)) {
              const bool low = shade.a && y > cy + size * 0.1;
              c.put(x, y, low ? shade : fill);
            } else if (line.a && inside(x, y, 1.0)) {
              c.put(x, y, line);
            }
          }
      }
    } else if (kind == "stars") {
      const Rgba col = colour(p, "color"), dim = colour(p, "dim", false);
      const int n = p.integer("count", 60), ymax = p.integer("ymax", H / 2);
      for (int i = 0; i < n; ++i) {
        const int x = rng.range(0, W - 1), y = rng.range(0, ymax);
        if (rng.unit() < 0.2) {
          c.put(x, y, col);
          c.put(x - 1, y, dim.a ? dim : col);
          c.put(x + 1, y, dim.a ? dim : col);
          c.put(x, y - 1, dim.a ? dim : col);
          c.put(x, y + 1, dim.a ? dim : col);
        } else {
          // The second draw happens only when dim is given, so adding dim to a layer also moves
          // the stars after this one.
          c.put(x, y, (dim.a && rng.unit() < 0.5) ? dim : col);
        }
      }
    } else if (kind == "disc") {
      const Rgba col = colour(p, "color"), rim = colour(p, "rim", false);
      const double x = p.num("x", W / 2.0), y = p.num("y", H / 4.0), r = p.num("r", 10);
      if (rim.a) c.disc(x, y, r + 1, rim);
      c.disc(x, y, r, col);
    } else if (kind == "spikes") {
      // Stalactites from the top edge (from=top) or stalagmites from a ground line (from=bottom).
      const Rgba fill = colour(p, "fill"), line = colour(p, "outline", false);
      const int n = p.integer("count", 20), len = p.integer("length", 40), wid = p.integer("width", 10);
      const bool top = p.kv.count("from") == 0 || p.kv.at("from") == "top";
      // With from=bottom, d = 0 falls on row H by default, which put drops, so the visible part
      // begins at H - 1.
      const int edge = p.integer("edge", top ? 0 : H);
      for (int i = 0; i < n; ++i) {
        const int cx = static_cast<int>((i + rng.unit()) * W / n);
        const int l = static_cast<int>(len * (0.4 + rng.unit() * 0.6)),
                  hw = static_cast<int>(wid * (0.5 + rng.unit() * 0.5));
        for (int d = 0; d < l; ++d) {
          const int half = static_cast<int>(hw * (1.0 - double(d) / l));
          const int y = top ? edge + d : edge - d;
          for (int dx = -half; dx <= half; ++dx)
            c.put(cx + dx, y, (line.a && (dx == -half || dx == half)) ? line : fill);
          if (half == 0 && line.a) c.put(cx, y, line);
        }
      }
    } else if (kind == "band") {
      const Rgba fill = colour(p, "fill");
      for (int y = p.integer("from", 0); y < p.integer("to", H); ++y)
        for (int x = 0; x < W; ++x) c.put(x, y, fill);
    } else if (kind == "bricks") {
      const Rgba fill = colour(p, "fill"), mortar = colour(p, "mortar"), light = colour(p, "light", false);
      const int bw = p.integer("w", 16), bh = p.integer("h", 8);
      const int y0 = p.integer("from", 0), y1 = p.integer("to", H);
      const Rgba dark = colour(p, "dark", false);
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < W; ++x) {
          const int row = (y - y0) / bh, ry = (y - y0) % bh;
          // Odd rows are shifted by half a brick: with w 16, x = 8 in row 1 gives rx 0 and so a
          // mortar joint.
          const int rx = (x + (row % 2) * bw / 2) % bw;
          // This number is the same for the pixels of one brick. Multiplying scatters it, and
          // asking for top four bits below 4 picks about 4 bricks in 16. rng is not used, so seed
          // has no effect on bricks.
          const std::uint32_t cell =
              static_cast<std::uint32_t>(row * 131 + (x + (row % 2) * bw / 2) / bw * 71);
          Rgba col = fill;
          if (dark.a && (cell * 2654435761u >> 28) < 4) col = dark;
          // Later tests win: light goes over dark, and mortar over both.
          if (light.a && (ry == 1 || rx == 1)) col = light;
          if (ry == 0 || rx == 0) col = mortar;
          c.put(x, y, col);
        }
    } else if (kind == "arches") {
      // Rows of arched windows, for castle halls.
      const Rgba fill = colour(p, "fill"), rim = colour(p, "rim", false), glow = colour(p, "glow", false);
      const int n = p.integer("count", 4), ay = p.integer("y", H / 3), aw = p.integer("w", 20),
                ah = p.integer("h", 40);
      for (int i = 0; i < n; ++i) {
        // Centres sit in the middle of n equal slots: four arches on 160 pixels stand at 20, 60,
        // 100 and 140.
        const int cx = (2 * i + 1) * W / (2 * n);
        for (int y = ay - aw / 2; y < ay + ah; ++y)
          for (int x = cx - aw / 2 - 2; x <= cx + aw / 2 + 2; ++x) {
            const double dx = x - cx, dy = y - ay;
            // From ay downwards the opening is a rectangle; above it, a half circle around (cx,
            // ay).
            const bool inArch =
                dy >= 0 ? std::abs(dx) <= aw / 2.0 : dx * dx + dy * dy <= (aw / 2.0) * (aw / 2.0);
            const bool inRim =
                dy >= 0 ? std::abs(dx) <= aw / 2.0 + 2 : dx * dx + dy * dy <= (aw / 2.0 + 2) * (aw / 2.0 + 2);
            if (inArch)
              c.put(x, y, (glow.a && y > ay + ah - ah / 3) ? glow : fill);
            else if (rim.a && inRim && y < ay + ah)
              c.put(x, y, rim);
          }
      }
    } else if (kind == "rays") {
      const Rgba col = colour(p, "color");
      const int n = p.integer("count", 5), wid = p.integer("width", 14);
      for (int i = 0; i < n; ++i) {
        const int x0 = static_cast<int>((i + rng.unit()) * W / n);
        const int ww = static_cast<int>(wid * (0.5 + rng.unit()));
        // y / 3 slants the beam by one pixel to the right for every three rows, and put wraps it
        // at the right edge.
        for (int y = 0; y < H; ++y)
          for (int dx = 0; dx < ww; ++dx) c.put(x0 + dx + y / 3, y, col);
      }
    } else if (kind == "bubbles") {
      const Rgba col = colour(p, "color"), shine = colour(p, "shine", false);
      const int n = p.integer("count", 30), rmax = p.integer("maxr", 4);
      for (int i = 0; i < n; ++i) {
        const int x = rng.range(0, W - 1), y = rng.range(0, H - 1), r = rng.range(1, rmax);
        for (int a = 0; a < 32; ++a) {
          const double t = a * 2 * kPi / 32;
          c.put(x + static_cast<int>(std::lround(r * std::cos(t))),
                y + static_cast<int>(std::lround(r * std::sin(t))), col);
        }
        if (shine.a && r > 1) c.put(x - r / 2, y - r / 2, shine);
      }
    } else if (kind == "trees") {
      // Pine trees standing on a ridge line given by the same wave parameters.
      const auto f = wave(p);
      const Rgba fill = colour(p, "fill"), line = colour(p, "outline", false),
                 snow = colour(p, "snow", false);
      const Rgba trunk = colour(p, "trunk", false);
      const int n = p.integer("count", 12), th = p.integer("height", 30);
      for (int i = 0; i < n; ++i) {
        const int cx = static_cast<int>((i + rng.unit() * 0.8) * W / n);
        const int h = static_cast<int>(th * (0.6 + rng.unit() * 0.5));
        const int groundY = static_cast<int>(f(cx)) + 2;
        const int topY = groundY - h;
        if (trunk.a)
          for (int y = groundY - h / 5; y <= groundY; ++y)
            for (int dx = -1; dx <= 1; ++dx) c.put(cx + dx, y, trunk);
        for (int y = topY; y < groundY - h / 5; ++y) {
          const int d = y - topY;
          // Three tiers of branches.
          const int tier = (d * 3) / std::max(1, h - h / 5);
          const int within = d - tier * (h - h / 5) / 3;
          const int half = 1 + within / 2 + tier * 2;
          for (int dx = -half; dx <= half; ++dx) {
            Rgba col = fill;
            // Snow lies on the first rows of a tier: two on the top one, then three, then four.
            if (snow.a && within < 2 + tier) col = snow;
            if (line.a && (dx == -half || dx == half)) col = line;
            c.put(cx + dx, y, col);
          }
        }
        if (line.a) c.put(cx, topY - 1, line);
      }
    } else if (kind == "panel") {
      // A rounded, bevelled rectangle filling the picture: interface panels and buttons.
      const Rgba fill = colour(p, "fill"), border = colour(p, "border"), light = colour(p, "light", false);
      const Rgba dark = colour(p, "dark", false), inner = colour(p, "inner", false);
      const int r = p.integer("radius", 4), bev = p.integer("bevel", 2);
      const int x0 = p.integer("x", 0), y0 = p.integer("y", 0);
      const int pw = p.integer("w", W - x0), ph = p.integer("h", H - y0);
      // Tests a rectangle shrunk by inset, its corner radius shrunk likewise. The point is
      // compared with its nearest position between the corner centres, so along a straight side
      // one difference is 0. Adding rad to rad squared lets in pixels just past the radius, which
      // fills the corners out a little.
      auto inRound = [&](int x, int y, int inset) {
        const int ax = x - x0, ay = y - y0;
        const int l = inset, t = inset, rr = pw - 1 - inset, b = ph - 1 - inset;
        if (ax < l || ax > rr || ay < t || ay > b) return false;
        const int rad = std::max(0, r - inset);
        const int cx = ax < l + rad ? l + rad : (ax > rr - rad ? rr - rad : ax);
        const int cy = ay < t + rad ? t + rad : (ay > b - rad ? b - rad : ay);
        return (ax - cx) * (ax - cx) + (ay - cy) * (ay - cy) <= rad * rad + rad;
      };
      for (int y = y0; y < y0 + ph; ++y)
        for (int x = x0; x < x0 + pw; ++x) {
          if (!inRound(x, y, 0)) continue;
          Rgba col = border;
          if (inRound(x, y, 2)) {
            col = fill;
            // Looks bev rows up: if that point is outside the inner area, this pixel lies within
            // bev rows of its upper edge. The dark test does the same downwards and wins over
            // light, and inner wins over both.
            if (light.a && !inRound(x, y - bev, 2)) col = light;
            if (dark.a && !inRound(x, y + bev, 2)) col = dark;
            if (inner.a && inRound(x, y, 2 + bev + p.integer("innerinset", 2))) col = inner;
          }
          // No wrapping here, so a panel that sticks out sideways is cut off instead of coming
          // back on the other side.
          c.put(x, y, col, false);
        }
    } else if (kind == "dither") {
      // Checkerboard blend band between two regions, a classic pixel-art transition.
      const Rgba col = colour(p, "color");
      // Odd rows start one pixel further right and x steps by two, so what was painted before
      // stays visible in the pixels between.
      for (int y = p.integer("from", 0); y < p.integer("to", H); ++y)
        for (int x = (y & 1); x < W; x += 2) c.put(x, y, col);
    } else {
      fail("unknown layer kind '" + kind + "'");
    }
  }

  std::string path_;
  std::filesystem::path root_;
  Palette pal_;
  std::vector<SpriteImage> out_;
  std::unique_ptr<Canvas> canvas_;
  std::string name_;
  int scale_ = 1;
  float pivotX_ = 0.5f, pivotY_ = 0.5f;
  int line_ = 0;
};

}  // namespace

std::vector<SpriteImage> generatePictures(const std::string& text, const std::string& path,
                                          const std::filesystem::path& root) {
  // A fresh Gen for the text keeps palette keys from carrying over into another description.
  return Gen(path, root).run(text);
}

}  // namespace artc
