#include "engine/render/TileLayerRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/tiled/TmxLayer.h"
#include "engine/tiled/TmxMap.h"

namespace eng {

namespace {

constexpr uint32_t kFlags = 0xF0000000u;

}  // namespace

void TileLayerRenderer::setGrid(int w, int h, std::vector<uint32_t> gids) {
  if (w < 0 || h < 0 || gids.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) {
    logLine("TileLayerRenderer: a " + std::to_string(w) + " x " + std::to_string(h) + " grid needs " +
            std::to_string(static_cast<long long>(w) * h) + " cells, got " + std::to_string(gids.size()));
    w_ = h_ = 0;
    gids_.clear();
    return;
  }
  w_ = w;
  h_ = h;
  gids_ = std::move(gids);
}

void TileLayerRenderer::setFromTmx(const TmxMap& map, const TmxLayer& layer,
                                   std::shared_ptr<const TileSheetList> sheets) {
  std::vector<uint32_t> gids;
  gids.reserve(layer.cells.size());
  for (const auto& c : layer.cells) gids.push_back(c.raw());
  // A layer written without data stores no cells and draws nothing.
  if (gids.empty())
    setGrid(0, 0, {});
  else
    setGrid(layer.width, layer.height, std::move(gids));
  if (map.tileWidth > 0) tilePixelsPerCell = static_cast<float>(map.tileWidth);
  sheets_ = sheets ? std::move(sheets) : sheetsOf(map);
  updateReach();
  color_.a = layer.opacity;
  visible = layer.visible;
}

std::shared_ptr<const TileSheetList> TileLayerRenderer::sheetsOf(const TmxMap& map) {
  auto list = std::make_shared<TileSheetList>();
  list->sheets.reserve(map.tilesets.size());
  size_t blank = 0;
  uint32_t firstBlank = 0;
  for (const auto& ts : map.tilesets) {
    TileSheet& sheet = list->sheets.emplace_back(TileSheet::fromTmx(ts));
    if (!loadPicture(sheet) && blank++ == 0) firstBlank = ts.firstGid;
    list->largestTilePixels = std::max({list->largestTilePixels, sheet.tileW, sheet.tileH});
  }
  // One line per map, not one per sheet and layer: thousands of blank sheets must not flood the log.
  if (blank > 0)
    logLine("TileLayerRenderer: " + std::to_string(blank) +
            " tile sheet(s) have no picture, the first at gid " + std::to_string(firstBlank));
  // Sorted once rather than inserted one by one: a map may list thousands of tilesets.
  std::stable_sort(list->sheets.begin(), list->sheets.end(),
                   [](const TileSheet& a, const TileSheet& b) { return a.firstGid > b.firstGid; });
  return list;
}

void TileLayerRenderer::addTileSheet(TileSheet sheet) {
  if (!loadPicture(sheet))
    logLine("TileLayerRenderer: tile sheet at gid " + std::to_string(sheet.firstGid) + " has no picture");
  // The list may be shared with the other layers of a map: this layer gets its own copy.
  auto list = sheets_ ? std::make_shared<TileSheetList>(*sheets_) : std::make_shared<TileSheetList>();
  list->largestTilePixels = std::max({list->largestTilePixels, sheet.tileW, sheet.tileH});
  auto at = std::find_if(list->sheets.begin(), list->sheets.end(),
                         [&](const TileSheet& s) { return s.firstGid < sheet.firstGid; });
  list->sheets.insert(at, std::move(sheet));
  sheets_ = std::move(list);
  updateReach();
}

bool TileLayerRenderer::loadPicture(TileSheet& sheet) {
  if (!sheet.texture && !sheet.imagePath.empty() && Renderer::instance())
    sheet.texture = Renderer::instance()->loadTexture(sheet.imagePath);
  // Without a renderer (the map linter, headless runs) no sheet has a picture to load: not a fault.
  return sheet.texture || !Renderer::instance();
}

void TileLayerRenderer::updateReach() {
  const float ppc = tilePixelsPerCell > 0 ? tilePixelsPerCell : 32;
  const int largest = sheets_ ? sheets_->largestTilePixels : 0;
  maxTileCells_ = std::max(1, static_cast<int>(std::ceil(static_cast<float>(largest) / ppc)));
}

uint32_t TileLayerRenderer::gidAt(int col, int row) const {
  if (col < 0 || row < 0 || col >= w_ || row >= h_) return 0;
  return gids_[static_cast<size_t>(row) * static_cast<size_t>(w_) + static_cast<size_t>(col)];
}

const TileSheet* TileLayerRenderer::sheetFor(uint32_t gid) const {
  if (!sheets_) return nullptr;
  // The first sheet (highest firstGid first) that starts at or below gid.
  const std::vector<TileSheet>& list = sheets_->sheets;
  auto it =
      std::partition_point(list.begin(), list.end(), [gid](const TileSheet& s) { return s.firstGid > gid; });
  return it != list.end() && it->contains(gid) ? &*it : nullptr;
}

void TileLayerRenderer::draw(const DrawContext& ctx) {
  lastDrawn_ = 0;
  if (w_ == 0 || h_ == 0 || cellSize <= 0 || color_.a <= 0) return;
  const Vec2 origin = ctx.transformOf(entity()).origin;
  const View& v = ctx.view;
  // Cells in view, widened by the largest tile so that big tiles rooted outside the view still show
  // (a tile reaches up and right from its cell's bottom-left corner).
  // No further than the layer itself: a hostile tile size must not overflow the cell range.
  const int reach = std::min(maxTileCells_ - 1, std::max(w_, h_));
  const int c0 = std::max(0, static_cast<int>(std::floor((v.left() - origin.x) / cellSize)) - reach);
  const int c1 = std::min(w_ - 1, static_cast<int>(std::floor((v.right() - origin.x) / cellSize)));
  const int r0 = std::max(0, static_cast<int>(std::floor((origin.y - v.top()) / cellSize)));
  const int r1 = std::min(h_ - 1, static_cast<int>(std::floor((origin.y - v.bottom()) / cellSize)) + reach);
  if (c0 > c1 || r0 > r1) return;
  // Cell edges rounded once, so that neighbouring tiles share their edge pixel exactly.
  xEdges_.resize(static_cast<size_t>(c1 - c0 + 2));
  yEdges_.resize(static_cast<size_t>(r1 - r0 + 2));
  for (int c = c0; c <= c1 + 1; ++c)
    xEdges_[static_cast<size_t>(c - c0)] = std::round(v.toScreen({origin.x + c * cellSize, 0}).x);
  for (int r = r0; r <= r1 + 1; ++r)
    yEdges_[static_cast<size_t>(r - r0)] = std::round(v.toScreen({0, origin.y - r * cellSize}).y);
  const double ms = Time::time() * 1000.0;
  const float pxPerTilePixel = cellSize * v.pixelsPerUnitX() / tilePixelsPerCell;
  for (int r = r0; r <= r1; ++r) {
    const size_t row = static_cast<size_t>(r) * static_cast<size_t>(w_);
    const float bottom = yEdges_[static_cast<size_t>(r - r0 + 1)];
    for (int c = c0; c <= c1; ++c) {
      const uint32_t raw = gids_[row + static_cast<size_t>(c)];
      const uint32_t gid = raw & ~kFlags;
      if (gid == 0) continue;
      const TileSheet* s = sheetFor(gid);
      if (!s || !s->texture) continue;
      const SDL_Rect src = s->sourceRect(s->frameAt(gid - s->firstGid, ms));
      const float left = xEdges_[static_cast<size_t>(c - c0)];
      const bool oneCell = static_cast<float>(s->tileW) == tilePixelsPerCell &&
                           static_cast<float>(s->tileH) == tilePixelsPerCell;
      const float w =
          oneCell ? xEdges_[static_cast<size_t>(c - c0 + 1)] - left : std::round(s->tileW * pxPerTilePixel);
      const float h =
          oneCell ? bottom - yEdges_[static_cast<size_t>(r - r0)] : std::round(s->tileH * pxPerTilePixel);
      const SDL_FRect dst{left + s->offsetX * pxPerTilePixel, bottom - h + s->offsetY * pxPerTilePixel, w, h};
      const TileOrientation o = TileOrientation::of(raw);
      ctx.renderer.drawTexture(s->texture, src, dst, color_, o.angle, nullptr, o.flip);
      ++lastDrawn_;
    }
  }
}

}  // namespace eng
