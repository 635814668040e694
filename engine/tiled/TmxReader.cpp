/*
 * Turns TMX text into a TmxMap, or into an error message and no map. load reads a file and
 * loadFromText copies its argument; both hand a writable buffer to parseText, which runs one
 * Parser over it. parseMap reads the map's attributes, then the tilesets, then the layers in file
 * order, and later steps use earlier results through map_: layers default to the map's size, and
 * object coordinates are divided by its tile size. A step that fails stores a message with fail
 * and returns false, which its callers pass straight up.
 */
#include "engine/tiled/TmxReader.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <pugixml.hpp>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/tiled/ConfinedPath.h"
#include "engine/tiled/TmxDecoder.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Caps that keep a hostile or broken file from asking for gigabytes: one layer, and all the cells a
// map stores together (layers without data store none).
constexpr std::uint64_t kMaxLayerCells = std::uint64_t(1) << 24;
// 2^24 is 16,777,216 cells: one layer of 4096 x 4096 or four of 2048 x 2048. At 8 bytes per
// TmxCell that is 128 MiB.
constexpr std::uint64_t kMaxMapCells = std::uint64_t(1) << 24;
// Tile ids are 28 bits wide (the top four carry flips), so no tileset can hold more tiles than this.
constexpr long long kMaxTileCount = 0x10000000ll;
// 256 MiB, applied to the map file and to each external tileset file.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(256) << 20;

// Reads a whole file into `out`, or returns false with a message in `error`. `out` may already
// have been resized when the read fails, so its content counts only after true.
bool readTextFile(const fs::path& path, std::string& out, std::string& error) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    // A folder or a device (/dev/zero) is there but is no map file; reading it would never end.
    error = "Cannot open " + path.string() + (fs::exists(path, ec) ? ": not a file" : ": no such file");
    return false;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  // On failure file_size returns the largest uintmax_t, so the size means something only while ec
  // is clear; the message keeps the two cases apart.
  if (ec || size > kMaxFileBytes) {
    error = "Cannot read " + path.string() + (ec ? ": " + ec.message() : std::string(": file too large"));
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "Cannot open " + path.string();
    return false;
  }
  out.resize(static_cast<std::size_t>(size));
  in.read(out.data(), static_cast<std::streamsize>(size));
  // A file that shrank after its size was taken gives fewer bytes and is refused, since the rest
  // of `out` would be zero bytes. One that grew is read up to the size taken.
  if (static_cast<std::uintmax_t>(in.gcount()) != size) {
    error = "Cannot read " + path.string();
    return false;
  }
  return true;
}

// The number must fill the whole text: "12" and "-3" pass, while "", "12px" and a value too big
// for long long fail.
bool parseInteger(std::string_view s, long long& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  // from_chars accepts a minus sign but no plus, so a leading plus is stepped over first.
  if (b != e && *b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && b != e;
}

// Text over 64 characters is refused rather than cut short; the 65th byte of the buffer is for the
// terminator. `out` is written only on success.
bool parseFloat(std::string_view s, float& out) {
  if (s.empty() || s.size() > 64) return false;
  // strtod needs a terminated buffer; Tiled writes plain decimal numbers with '.'.
  char buf[65];
  std::copy(s.begin(), s.end(), buf);
  buf[s.size()] = '\0';
  char* end = nullptr;
  const double v = std::strtod(buf, &end);
  // Parsing must stop exactly at the end of the text, so "1.5px" fails. The bound lies below the
  // largest float, about 3.4e38, which keeps the cast below in range.
  if (end != buf + s.size() || !std::isfinite(v) || std::fabs(v) > 3.0e38) return false;
  out = static_cast<float>(v);
  return true;
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The state of one parse. The taken names, the cell total and the error build up and are not reset
// by parseMap, so each map needs a fresh Parser.
class Parser {
 public:
  Parser(std::vector<fs::path> roots, fs::path baseDir)
      : roots_(std::move(roots)), baseDir_(std::move(baseDir)) {}

  bool parseMap(std::string& text, const std::string& origin, TmxMap& map);
  const std::string& error() const { return error_; }

 private:
  // Keeps only the first message, so the one raised closest to the cause survives. It returns
  // false so that callers can leave with `return fail(...)`.
  bool fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  bool loadXml(pugi::xml_document& doc, std::string& text, const std::string& origin);

  // For this and the next three readers a missing attribute is no error: they return true and
  // leave `out` alone, so whatever the field held before serves as the default. A value that is
  // present but malformed or out of range fails the parse. With the default bounds negative
  // numbers are refused; pass `lo` where they make sense.
  bool readInt(const pugi::xml_node& n, const char* attr, int& out, long long lo = 0,
               long long hi = 0x7FFFFFFF);
  bool readUint(const pugi::xml_node& n, const char* attr, std::uint32_t& out);
  bool readFloat(const pugi::xml_node& n, const char* attr, float& out);
  bool readBool(const pugi::xml_node& n, const char* attr, bool& out);
  static void readColor(const pugi::xml_node& n, const char* attr, std::optional<TmxColor>& out);

  bool readProperties(const pugi::xml_node& owner, TmxProperties& out);
  bool readTileset(const pugi::xml_node& n, TmxTileset& ts);
  bool readTilesetBody(const pugi::xml_node& n, const fs::path& dir, TmxTileset& ts);
  bool readImage(const pugi::xml_node& n, const fs::path& dir, TmxImage& image);
  bool readTileLayer(const pugi::xml_node& n, TmxLayer& layer);
  bool readLayerData(const pugi::xml_node& data, TmxLayer& layer);
  bool readObjectGroup(const pugi::xml_node& n, TmxObjectGroup& group);
  bool readObject(const pugi::xml_node& n, TmxObject& obj);
  bool readPoints(std::string_view text, std::vector<TmxPoint>& out);
  bool readImageLayer(const pugi::xml_node& n, TmxImageLayer& layer);
  std::string uniqueName(const std::string& name);

  std::vector<fs::path> roots_;  // the map's root first, then the shared folder when there is one
  fs::path baseDir_;
  std::string error_;
  // Not owned. parseMap sets it before anything else, and the layer, object and point readers
  // depend on it.
  TmxMap* map_ = nullptr;
  std::unordered_set<std::string> names_;
  // Per taken name, the next number to try appending, so that many layers of one name rename in
  // linear time rather than each one counting up from 2 again.
  std::unordered_map<std::string, long long> nextSuffix_;
  // Sum of width * height over the layers that have a data element, held against kMaxMapCells.
  std::uint64_t storedCells_ = 0;
};

// Parses in place: pugixml modifies `text`, and the document's names and values point into it. The
// buffer must therefore outlive `doc` and stay unchanged while `doc` is in use.
bool Parser::loadXml(pugi::xml_document& doc, std::string& text, const std::string& origin) {
  const pugi::xml_parse_result r =
      doc.load_buffer_inplace(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r) {
    return fail("XML error in " + origin + ": " + r.description() + " at offset " + std::to_string(r.offset));
  }
  return true;
}

bool Parser::readInt(const pugi::xml_node& n, const char* attr, int& out, long long lo, long long hi) {
  const pugi::xml_attribute a = n.attribute(attr);
  if (!a) return true;
  long long v = 0;
  if (!parseInteger(a.value(), v) || v < lo || v > hi) {
    return fail("Bad value in <" + std::string(n.name()) + "> attribute " + attr + ": " +
                inQuotes(a.value()));
  }
  out = static_cast<int>(v);
  return true;
}

// Separate from readInt because a gid with flip bits does not fit an int: tile 5 flipped
// horizontally is 0x80000005, written as 2147483653.
bool Parser::readUint(const pugi::xml_node& n, const char* attr, std::uint32_t& out) {
  const pugi::xml_attribute a = n.attribute(attr);
  if (!a) return true;
  long long v = 0;
  if (!parseInteger(a.value(), v) || v < 0 || v > 0xFFFFFFFFll) {
    return fail("Bad value in <" + std::string(n.name()) + "> attribute " + attr + ": " +
                inQuotes(a.value()));
  }
  out = static_cast<std::uint32_t>(v);
  return true;
}

bool Parser::readFloat(const pugi::xml_node& n, const char* attr, float& out) {
  const pugi::xml_attribute a = n.attribute(attr);
  if (!a) return true;
  if (!parseFloat(a.value(), out)) {
    return fail("Bad number in <" + std::string(n.name()) + "> attribute " + attr + ": " +
                inQuotes(a.value()));
  }
  return true;
}

bool Parser::readBool(const pugi::xml_node& n, const char* attr, bool& out) {
  const pugi::xml_attribute a = n.attribute(attr);
  if (!a) return true;
  const std::string_view v = a.value();
  if (v == "1" || v == "true") {
    out = true;
  } else if (v == "0" || v == "false") {
    out = false;
  } else {
    return fail("Bad value in <" + std::string(n.name()) + "> attribute " + attr + ": " + inQuotes(v));
  }
  return true;
}

void Parser::readColor(const pugi::xml_node& n, const char* attr, std::optional<TmxColor>& out) {
  // A colour is cosmetic: one that does not parse stays unset rather than failing the map.
  if (const pugi::xml_attribute a = n.attribute(attr)) out = TmxColor::parse(a.value());
}

bool Parser::readProperties(const pugi::xml_node& owner, TmxProperties& out) {
  for (const pugi::xml_node props : owner.children("properties")) {
    for (const pugi::xml_node p : props.children("property")) {
      std::string name = p.attribute("name").value();
      // Multi-line string values are written as the element's text instead of `value`.
      const pugi::xml_attribute va = p.attribute("value");
      std::string value = va ? va.value() : p.text().get();
      // A repeat with the same value is harmless and skipped. One with another value fails the
      // map, because TmxProperties::add would silently keep the first.
      if (const std::string* existing = out.find(name)) {
        if (*existing != value) {
          return fail("Multiple properties of name " + name + " exist with different values: " + *existing +
                      " and " + value);
        }
        continue;
      }
      out.add(std::move(name), std::move(value), p.attribute("type").value());
    }
  }
  return true;
}

// `dir` is the folder of the file that names the image: the map's for image layers and embedded
// tilesets, the tileset file's for external ones. The path is resolved here, but the image itself
// is not opened.
bool Parser::readImage(const pugi::xml_node& n, const fs::path& dir, TmxImage& image) {
  image.source = n.attribute("source").value();
  std::string why;
  if (!ConfinedPath::resolve(roots_, dir, image.source, image.path, why)) {
    return fail("Refused image source: " + why);
  }
  readColor(n, "trans", image.transparent);
  return readInt(n, "width", image.width) && readInt(n, "height", image.height);
}

bool Parser::readTileset(const pugi::xml_node& n, TmxTileset& ts) {
  if (!readUint(n, "firstgid", ts.firstGid)) return false;
  // Zero is the gid of an empty cell, and anything above 0x0FFFFFFF would run into the flag bits,
  // so neither can start a tileset's id range.
  if (ts.firstGid == 0 || ts.firstGid > ~TmxCell::FlagMask) {
    return fail("Bad value in <tileset> attribute firstgid: " + inQuotes(n.attribute("firstgid").value()));
  }
  const pugi::xml_attribute source = n.attribute("source");
  // Without a source the tileset is embedded, and its image paths start from the map's folder.
  if (!source) return readTilesetBody(n, baseDir_, ts);

  ts.source = source.value();
  std::string why;
  if (!ConfinedPath::resolve(roots_, baseDir_, ts.source, ts.sourcePath, why)) {
    return fail("Refused tileset source: " + why);
  }
  // Declared before `doc` so that it is destroyed after it; the parsed document points into this
  // buffer.
  std::string text;
  if (!readTextFile(ts.sourcePath, text, why)) return fail("Tileset " + inQuotes(ts.source) + ": " + why);
  pugi::xml_document doc;
  if (!loadXml(doc, text, ts.sourcePath.string())) return false;
  const pugi::xml_node root = doc.child("tileset");
  if (!root) return fail("Tileset " + inQuotes(ts.source) + " has no <tileset> element");
  // Everything but firstgid comes from the external file, as the same tileset may start at a
  // different id in each map. Its images are resolved from its own folder, not the map's.
  return readTilesetBody(root, ts.sourcePath.parent_path(), ts);
}

bool Parser::readTilesetBody(const pugi::xml_node& n, const fs::path& dir, TmxTileset& ts) {
  ts.name = n.attribute("name").value();
  if (!readInt(n, "tilewidth", ts.tileWidth) || !readInt(n, "tileheight", ts.tileHeight) ||
      !readInt(n, "spacing", ts.spacing) || !readInt(n, "margin", ts.margin) ||
      !readInt(n, "tilecount", ts.tileCount) || !readInt(n, "columns", ts.columns)) {
    return false;
  }
  if (ts.tileWidth <= 0 || ts.tileHeight <= 0) {
    return fail("Tileset " + inQuotes(ts.name) + " needs a positive tilewidth and tileheight");
  }
  if (const pugi::xml_node off = n.child("tileoffset")) {
    // Offsets may point left or up, hence the negative lower bound in place of the usual 0.
    if (!readInt(off, "x", ts.tileOffsetX, -0x7FFFFFFF) || !readInt(off, "y", ts.tileOffsetY, -0x7FFFFFFF)) {
      return false;
    }
  }
  if (!readProperties(n, ts.properties)) return false;
  if (const pugi::xml_node img = n.child("image")) {
    ts.image.emplace();
    if (!readImage(img, dir, *ts.image)) return false;
    // Older files leave out columns and tilecount; derive them from the image as Tiled does. In 64 bits:
    // sizes near the int limit must not wrap around.
    const long long stepX = static_cast<long long>(ts.tileWidth) + ts.spacing;
    const long long stepY = static_cast<long long>(ts.tileHeight) + ts.spacing;
    // n tiles take n * size + (n - 1) * spacing + 2 * margin pixels, so n = (pixels + spacing - 2
    // * margin) / (size + spacing). For a 272 px wide image with 32 px tiles, spacing 2 and margin
    // 1, inner is 0 and 272 / 34 gives 8 columns. The divisor is positive, since the size was
    // checked above and spacing cannot be negative; a margin wider than the image is clamped to 0
    // tiles.
    const long long inner = static_cast<long long>(ts.spacing) - 2ll * ts.margin;
    if (ts.columns == 0 && ts.image->width > 0) {
      ts.columns = static_cast<int>(std::max(0ll, (ts.image->width + inner) / stepX));
    }
    // Uses the column count from the file or the one just derived, so this has to come second. The
    // cap also keeps the product within an int.
    if (ts.tileCount == 0 && ts.columns > 0 && ts.image->height > 0) {
      const long long rows = std::max(0ll, (ts.image->height + inner) / stepY);
      ts.tileCount = static_cast<int>(std::min(kMaxTileCount, ts.columns * rows));
    }
  }
  for (const pugi::xml_node t : n.children("tile")) {
    TmxTile& tile = ts.tiles.emplace_back();
    if (!t.attribute("id")) return fail("Tileset " + inQuotes(ts.name) + ": <tile> without id");
    if (!readUint(t, "id", tile.id)) return false;
    // `type` wins whenever it is present; with neither attribute the type stays empty.
    tile.type = t.attribute(t.attribute("type") ? "type" : "class").value();
    if (!readProperties(t, tile.properties)) return false;
    if (const pugi::xml_node img = t.child("image")) {
      tile.image.emplace();
      if (!readImage(img, dir, *tile.image)) return false;
    }
    for (const pugi::xml_node f : t.child("animation").children("frame")) {
      TmxFrame& frame = tile.animation.emplace_back();
      if (!readUint(f, "tileid", frame.tileId) || !readInt(f, "duration", frame.durationMs)) return false;
    }
    if (const pugi::xml_node og = t.child("objectgroup")) {
      tile.objectGroup.emplace();
      if (!readObjectGroup(og, *tile.objectGroup)) return false;
    }
  }
  // Puts the tiles in id order whatever order the file has; stable, so entries sharing an id keep
  // their file order.
  std::stable_sort(ts.tiles.begin(), ts.tiles.end(),
                   [](const TmxTile& a, const TmxTile& b) { return a.id < b.id; });
  return true;
}

// Expects layer.name to be set already, for the messages. Width and height start from the map's,
// so a layer that leaves them out covers the whole map.
bool Parser::readTileLayer(const pugi::xml_node& n, TmxLayer& layer) {
  layer.width = map_->width;
  layer.height = map_->height;
  if (!readInt(n, "id", layer.id) || !readInt(n, "width", layer.width) ||
      !readInt(n, "height", layer.height) || !readFloat(n, "opacity", layer.opacity) ||
      !readBool(n, "visible", layer.visible) || !readProperties(n, layer.properties)) {
    return false;
  }
  // Each side is at most 2^31 - 1, so the 64-bit product cannot wrap and slip under the cap.
  const std::uint64_t cells = std::uint64_t(layer.width) * std::uint64_t(layer.height);
  if (cells > kMaxLayerCells) {
    return fail("Layer " + inQuotes(layer.name) + " is too large: " + std::to_string(layer.width) + " x " +
                std::to_string(layer.height) + " tiles");
  }
  const pugi::xml_node data = n.child("data");
  // A layer without data is empty, as Tiled treats it; it stores no cells (TmxLayer::cell reads empty).
  if (!data) return true;
  // Only layers with data reach this total. Each one is already within the layer cap, so a single
  // 4096 x 4096 layer just fits and a further layer with even one cell fails.
  storedCells_ += cells;
  if (storedCells_ > kMaxMapCells) {
    return fail("Map is too large: its tile layers hold more than " + std::to_string(kMaxMapCells) +
                " tiles together (at layer " + inQuotes(layer.name) + ")");
  }
  return readLayerData(data, layer);
}

// Fills layer.cells from one of three forms: <tile> elements when no encoding is given, csv text,
// or base64 with optional compression. In each form the number of tiles must equal width * height
// exactly.
bool Parser::readLayerData(const pugi::xml_node& data, TmxLayer& layer) {
  const std::size_t count = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
  const std::string_view encoding = data.attribute("encoding").value();
  const std::string_view compression = data.attribute("compression").value();
  const std::string where = "Layer " + inQuotes(layer.name) + ": ";
  if (data.child("chunk")) return fail(where + "chunked tile data (infinite maps) is not supported");
  // The caller has checked the size, so this allocation is bounded. The new cells are all empty,
  // and a <tile> without a gid leaves its cell so.
  layer.cells.resize(count);

  if (encoding.empty()) {
    std::size_t i = 0;
    for (const pugi::xml_node t : data.children("tile")) {
      // Checked before the write below, which would otherwise go past the end of cells.
      if (i == count) return fail(where + "more tile nodes than cells");
      std::uint32_t raw = 0;
      if (!readUint(t, "gid", raw)) return false;
      layer.cells[i++] = TmxCell::fromRaw(raw);
    }
    if (i < count) return fail("Not enough tile nodes to fill data");
    return true;
  }

  std::string why;
  if (encoding == "csv") {
    std::vector<std::uint32_t> ids;
    ids.reserve(count);
    if (!TmxDecoder::csv(data.child_value(), ids, why)) return fail(where + why);
    if (ids.size() != count) {
      return fail(where + "csv tile data holds " + std::to_string(ids.size()) + " tiles, expected " +
                  std::to_string(count));
    }
    for (std::size_t i = 0; i < count; ++i) layer.cells[i] = TmxCell::fromRaw(ids[i]);
    return true;
  }
  if (encoding != "base64") return fail("Unknown encoding: " + std::string(encoding));
  // Compression matters for base64 only; the csv and <tile> forms return before it is looked at.
  if (!compression.empty() && compression != "zlib" && compression != "gzip") {
    return fail("Unknown compression: " + std::string(compression));
  }

  std::vector<std::uint8_t> bytes;
  if (!TmxDecoder::base64(data.child_value(), bytes, why)) return fail(where + why);
  if (!compression.empty()) {
    std::vector<std::uint8_t> inflated;
    // The size passed is four bytes per cell, the exact amount the layer needs once unpacked.
    if (!TmxDecoder::inflate(bytes, count * 4, inflated, why)) return fail(where + why);
    // After the swap, packed and plain data go through the same length check and the same loop.
    bytes.swap(inflated);
  }
  if (bytes.size() != count * 4) {
    return fail(where + "tile data holds " + std::to_string(bytes.size()) + " bytes, expected " +
                std::to_string(count * 4));
  }
  const std::uint8_t* b = bytes.data();
  for (std::size_t i = 0; i < count; ++i, b += 4) {
    // Ids are stored as 32-bit little-endian numbers; building them from single bytes works on any
    // host byte order and alignment. The bytes 05 00 00 80 give 0x80000005, which fromRaw splits
    // into gid 5 and FlipHorizontal.
    const std::uint32_t raw = std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) |
                              (std::uint32_t(b[3]) << 24);
    layer.cells[i] = TmxCell::fromRaw(raw);
  }
  return true;
}

// Reads "x,y" pairs separated by whitespace and turns pixels into tile units. On a map with 16 x
// 16 tiles, "0,0 16,-8" becomes (0, 0) and (1, -0.5). Empty text gives no points and is no error.
// The divisors are nonzero because parseMap rejects such maps before any object is read.
bool Parser::readPoints(std::string_view text, std::vector<TmxPoint>& out) {
  const float sx = static_cast<float>(map_->tileWidth);
  const float sy = static_cast<float>(map_->tileHeight);
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t')) ++i;
    if (i == text.size()) break;
    std::size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\n' && text[j] != '\r' && text[j] != '\t') ++j;
    // A pair is a run without whitespace, so "1, 2" is split into "1," and "2" and refused. A
    // third number fails too, as parseFloat must use up everything after the first comma.
    const std::string_view pair = text.substr(i, j - i);
    const std::size_t comma = pair.find(',');
    TmxPoint p;
    if (comma == std::string_view::npos || !parseFloat(pair.substr(0, comma), p.x) ||
        !parseFloat(pair.substr(comma + 1), p.y)) {
      return fail("Bad point in object points: " + inQuotes(pair));
    }
    out.push_back({p.x / sx, p.y / sy});
    i = j;
  }
  return true;
}

// Reads the pixel values first, then fills in a tile object's missing size, and only then derives
// `rect`, so that both rectangles agree. The shape comes last, as its points need nothing from the
// rectangle.
bool Parser::readObject(const pugi::xml_node& n, TmxObject& obj) {
  obj.name = n.attribute("name").value();
  obj.type = n.attribute(n.attribute("type") ? "type" : "class").value();
  std::uint32_t rawGid = 0;
  TmxRect& px = obj.pixelRect;
  if (!readInt(n, "id", obj.id) || !readFloat(n, "x", px.x) || !readFloat(n, "y", px.y) ||
      !readFloat(n, "width", px.width) || !readFloat(n, "height", px.height) ||
      !readFloat(n, "rotation", obj.rotation) || !readUint(n, "gid", rawGid) ||
      !readBool(n, "visible", obj.visible) || !readProperties(n, obj.properties)) {
    return false;
  }
  obj.tile = TmxCell::fromRaw(rawGid);
  if (obj.isTileObject()) {
    // Tiled leaves out the size of a tile object that keeps its tile's size.
    if (const TmxTileset* ts = map_->tilesetFor(obj.tile.gid)) {
      // Tile ids inside a tileset count from 0, so gid 105 in a tileset with firstGid 101 is tile
      // 4.
      const TmxTile* t = ts->tile(obj.tile.gid - ts->firstGid);
      const bool own = t && t->image && t->image->width > 0 && t->image->height > 0;
      // Tests whether the attribute exists, not whether it is 0, so a size of 0 written in the
      // file is kept. A tile with its own image of known size uses that: a 48 px wide image on a
      // map with 16 px tiles gives rect.width 3. Otherwise the tileset's tile size is taken.
      if (!n.attribute("width")) px.width = static_cast<float>(own ? t->image->width : ts->tileWidth);
      if (!n.attribute("height")) px.height = static_cast<float>(own ? t->image->height : ts->tileHeight);
    }
  }
  const float sx = static_cast<float>(map_->tileWidth);
  const float sy = static_cast<float>(map_->tileHeight);
  obj.rect = {px.x / sx, px.y / sy, px.width / sx, px.height / sy};

  // The first matching child decides the shape; with none of them the object stays a rectangle, as
  // tile objects normally do.
  if (n.child("ellipse")) {
    obj.shape = TmxShape::Ellipse;
  } else if (n.child("point")) {
    obj.shape = TmxShape::Point;
  } else if (const pugi::xml_node poly = n.child("polygon")) {
    obj.shape = TmxShape::Polygon;
    return readPoints(poly.attribute("points").value(), obj.points);
  } else if (const pugi::xml_node line = n.child("polyline")) {
    obj.shape = TmxShape::Polyline;
    return readPoints(line.attribute("points").value(), obj.points);
  } else if (n.child("text")) {
    obj.shape = TmxShape::Text;
  }
  return true;
}

// Serves both the map's object layers and the shapes attached to a tileset's tiles. The name is
// not read here: parseMap assigns a unique one to a layer, while a tile's group goes without and
// takes no name from the layers.
bool Parser::readObjectGroup(const pugi::xml_node& n, TmxObjectGroup& group) {
  readColor(n, "color", group.color);
  if (!readInt(n, "id", group.id) || !readFloat(n, "opacity", group.opacity) ||
      !readBool(n, "visible", group.visible) || !readProperties(n, group.properties)) {
    return false;
  }
  for (const pugi::xml_node o : n.children("object")) {
    if (!readObject(o, group.objects.emplace_back())) return false;
  }
  return true;
}

bool Parser::readImageLayer(const pugi::xml_node& n, TmxImageLayer& layer) {
  // Both spellings write to the same fields, so the order counts: `offsetx` and `offsety` are read
  // later and override `x` and `y` when both are present.
  if (!readInt(n, "id", layer.id) || !readFloat(n, "x", layer.offsetX) || !readFloat(n, "y", layer.offsetY) ||
      !readFloat(n, "offsetx", layer.offsetX) || !readFloat(n, "offsety", layer.offsetY) ||
      !readFloat(n, "opacity", layer.opacity) || !readBool(n, "visible", layer.visible) ||
      !readProperties(n, layer.properties)) {
    return false;
  }
  if (const pugi::xml_node img = n.child("image")) {
    layer.image.emplace();
    if (!readImage(img, baseDir_, *layer.image)) return false;
  }
  return true;
}

// Three layers named "Ground" come out as "Ground", "Ground2" and "Ground3". If the file had its
// own "Ground2" before the second "Ground", that second one would become "Ground3" instead.
std::string Parser::uniqueName(const std::string& name) {
  if (names_.insert(name).second) return name;
  long long& next = nextSuffix_.try_emplace(name, 2).first->second;
  // Names are never given back, so every number below `next` is still taken for this name.
  for (;; ++next) {
    std::string candidate = name + std::to_string(next);
    if (names_.insert(candidate).second) {
      // Moves past the number just used, so the next layer of this name does not try it again.
      ++next;
      return candidate;
    }
  }
}

// Fills `map` step by step, so after false it may be half filled and should be dropped, as
// parseText does. `text` is altered by the parsing.
bool Parser::parseMap(std::string& text, const std::string& origin, TmxMap& map) {
  map_ = &map;
  pugi::xml_document doc;
  if (!loadXml(doc, text, origin)) return false;
  const pugi::xml_node m = doc.child("map");
  if (!m) return fail(origin + " is not a TMX map: no <map> element");

  map.version = m.attribute("version").value();
  map.tiledVersion = m.attribute("tiledversion").value();
  map.orientation = m.attribute("orientation").value();
  map.renderOrder = m.attribute("renderorder").value();
  readColor(m, "backgroundcolor", map.backgroundColor);
  bool infinite = false;
  if (!readInt(m, "width", map.width) || !readInt(m, "height", map.height) ||
      !readInt(m, "tilewidth", map.tileWidth) || !readInt(m, "tileheight", map.tileHeight) ||
      !readBool(m, "infinite", infinite) || !readProperties(m, map.properties)) {
    return false;
  }
  if (infinite) return fail("Infinite maps are not supported");
  // Object and point coordinates are divided by these two, including shapes inside tilesets, so
  // the check has to come before the first tileset is read.
  if (map.tileWidth <= 0 || map.tileHeight <= 0) {
    return fail("Map needs a positive tilewidth and tileheight");
  }

  // Tilesets first, so that tile objects can take their tile's size whatever the element order.
  for (const pugi::xml_node ts : m.children("tileset")) {
    if (!readTileset(ts, map.tilesets.emplace_back())) return false;
  }
  for (const pugi::xml_node child : m.children()) {
    const std::string_view kind = child.name();
    if (kind == "layer") {
      TmxLayer& layer = map.tileLayers.emplace_back();
      // Named before its content is read, so that messages from readTileLayer can quote the layer.
      // Unique names are handed out in file order across all three kinds of layer.
      layer.name = uniqueName(child.attribute("name").value());
      // Stores an index rather than a pointer, because the layer lists move their elements as they
      // grow.
      map.layerOrder.push_back({TmxLayerKind::Tile, map.tileLayers.size() - 1});
      if (!readTileLayer(child, layer)) return false;
    } else if (kind == "objectgroup") {
      TmxObjectGroup& group = map.objectGroups.emplace_back();
      group.name = uniqueName(child.attribute("name").value());
      map.layerOrder.push_back({TmxLayerKind::Object, map.objectGroups.size() - 1});
      if (!readObjectGroup(child, group)) return false;
    } else if (kind == "imagelayer") {
      TmxImageLayer& layer = map.imageLayers.emplace_back();
      layer.name = uniqueName(child.attribute("name").value());
      map.layerOrder.push_back({TmxLayerKind::Image, map.imageLayers.size() - 1});
      if (!readImageLayer(child, layer)) return false;
    }
    // Anything else (layer groups, editor settings) is skipped.
  }
  return true;
}

// `root` goes first in the list of allowed folders and the shared folder, if given, second. The
// result holds either a map or an error, never both.
TmxLoadResult parseText(std::string& text, const fs::path& root, const fs::path& sharedDir,
                        const fs::path& baseDir, const std::string& origin) {
  TmxLoadResult result;
  try {
    std::vector<fs::path> roots{root};
    if (!sharedDir.empty()) roots.push_back(sharedDir);
    Parser parser(std::move(roots), baseDir);
    TmxMap map;
    if (parser.parseMap(text, origin, map)) {
      // The map is handed over only once parsing has succeeded, so a half-filled one never reaches
      // the caller.
      result.map = std::move(map);
    } else {
      result.error = parser.error();
    }
  } catch (const std::exception& e) {  // allocation failure; no exception leaves the reader
    result.map.reset();
    result.error = std::string("Cannot read map ") + origin + ": " + e.what();
  }
  return result;
}

}  // namespace

// An empty rootDir confines the map's references to its own folder, plus sharedDir when that is
// given.
TmxLoadResult TmxReader::load(const fs::path& mapFile, const fs::path& rootDir, const fs::path& sharedDir) {
  try {
    std::string text;
    std::string why;
    if (!readTextFile(mapFile, text, why)) return {std::nullopt, why};
    // The folder is taken from the canonical path, so relative sources start from where the file
    // really lies, even if it was reached through a link.
    const fs::path baseDir = ConfinedPath::canonical(mapFile).parent_path();
    return parseText(text, rootDir.empty() ? baseDir : rootDir, sharedDir, baseDir, mapFile.string());
  } catch (const std::exception& e) {
    return {std::nullopt, "Cannot read map " + mapFile.string() + ": " + e.what()};
  }
}

// With no file to start from, relative sources are resolved from rootDir, which is also the only
// allowed folder.
TmxLoadResult TmxReader::loadFromText(std::string_view text, const fs::path& rootDir) {
  try {
    // The parser writes into its buffer, while the caller's view is read-only, so it works on a
    // copy.
    std::string copy(text);
    return parseText(copy, rootDir, {}, rootDir, "map text");
  } catch (const std::exception& e) {
    return {std::nullopt, std::string("Cannot read map text: ") + e.what()};
  }
}

}  // namespace eng
