/*
 * Draws a list of individually placed tiles. setFromTmx fills the list and the picture sources: a
 * tileset with one image becomes a sheet, any other gives one picture per tile id. On each draw,
 * tiles out of view are skipped, sourceFor turns an id into a texture and source rectangle, and
 * the tile is stretched to its own size.
 */
#include "engine/render/TileObjectRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/tiled/TmxMap.h"

namespace eng {

namespace {

// The top four bits are masked off before an id is looked up, so 0x80000005 finds tile 5;
// TileOrientation still gets the raw id.
constexpr uint32_t kFlags = 0xF0000000u;

}  // namespace

void TileObjectRenderer::setFromTmx(const TmxMap& map, const TmxObjectGroup& group) {
  tiles_.clear();
  for (const TmxObject& o : group.objects) {
    if (!o.isTileObject() || !o.visible) continue;
    tiles_.push_back({o.tile.raw(), o.rect.x, o.rect.y, o.rect.width, o.rect.height, o.rotation});
  }
  if (map.tileWidth > 0) mapPixelsPerCell = static_cast<float>(map.tileWidth);
  sheets_.clear();
  images_.clear();
  for (const TmxTileset& ts : map.tilesets) {
    if (ts.image) {
      addTileSheet(TileSheet::fromTmx(ts));
      continue;
    }
    // Picture tiles are keyed by global id: local tile 3 of a tileset starting at 100 is stored
    // under 103.
    for (const TmxTile& t : ts.tiles)
      if (t.image) addTileImage(ts.firstGid + t.id, t.image->path.string());
  }
  color_.a = group.opacity;
  visible = group.visible;
}

void TileObjectRenderer::addTileSheet(TileSheet sheet) {
  if (!sheet.texture && !sheet.imagePath.empty() && Renderer::instance())
    sheet.texture = Renderer::instance()->loadTexture(sheet.imagePath);
  if (!sheet.texture)
    logLine("TileObjectRenderer: tile sheet at gid " + std::to_string(sheet.firstGid) + " has no picture");
  // Going in before the first sheet with a lower firstGid keeps the list descending, as sourceFor
  // needs: 50 added to 100, 1 gives 100, 50, 1.
  auto at = std::find_if(sheets_.begin(), sheets_.end(),
                         [&](const TileSheet& s) { return s.firstGid < sheet.firstGid; });
  sheets_.insert(at, std::move(sheet));
}

void TileObjectRenderer::addTileImage(uint32_t gid, const std::string& path) {
  SDL_Texture* tex = Renderer::instance() ? Renderer::instance()->loadTexture(path) : nullptr;
  if (!tex) logLine("TileObjectRenderer: tile " + std::to_string(gid) + " has no picture");
  images_[gid] = tex;
}

bool TileObjectRenderer::sourceFor(uint32_t gid, double ms, Source& out) const {
  // Single pictures take precedence over sheets. An entry whose load failed holds null and ends
  // the search here.
  if (auto it = images_.find(gid); it != images_.end()) {
    if (!it->second) return false;
    int w = 0, h = 0;
    SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
    out = {it->second, {0, 0, w, h}, 0, 0};
    return true;
  }
  // The first sheet starting at or below gid is the only candidate. If its tile count falls short
  // or it has no picture, lower sheets are not tried.
  for (const TileSheet& s : sheets_) {
    if (gid < s.firstGid) continue;
    if (!s.contains(gid) || !s.texture) return false;
    out = {s.texture, s.sourceRect(s.frameAt(gid - s.firstGid, ms)), static_cast<float>(s.offsetX),
           static_cast<float>(s.offsetY)};
    return true;
  }
  return false;
}

void TileObjectRenderer::draw(const DrawContext& ctx) {
  lastDrawn_ = 0;
  if (tiles_.empty() || cellSize <= 0 || color_.a <= 0) return;
  const Vec2 origin = ctx.transformOf(entity()).origin;
  const View& v = ctx.view;
  const float ppuX = v.pixelsPerUnitX(), ppuY = v.pixelsPerUnitY();
  // With cellSize 1, 64 canvas pixels per unit and 32 map pixels per cell, this is 2, so an offset
  // of 8 map pixels moves the tile by 16.
  const float perMapPixel = cellSize * ppuX / (mapPixelsPerCell > 0 ? mapPixelsPerCell : 32);
  const double ms = Time::time() * 1000.0;
  for (const Tile& t : tiles_) {
    // Tile y grows downwards and world y upwards, hence the subtraction.
    const Vec2 corner{origin.x + t.x * cellSize, origin.y - t.y * cellSize};
    // However it is turned, the tile stays within this distance of its corner.
    const float reach = (std::fabs(t.width) + std::fabs(t.height)) * cellSize;
    if (corner.x + reach < v.left() || corner.x - reach > v.right() || corner.y + reach < v.bottom() ||
        corner.y - reach > v.top())
      continue;
    Source src;
    if (!sourceFor(t.gid & ~kFlags, ms, src)) continue;
    const Vec2 at = v.toScreen(corner);
    const float w = std::round(t.width * cellSize * ppuX), h = std::round(t.height * cellSize * ppuY);
    const SDL_FRect dst{std::round(at.x + src.offsetX * perMapPixel),
                        std::round(at.y + src.offsetY * perMapPixel) - h, w, h};
    const TileOrientation o = TileOrientation::of(t.gid);
    const SDL_FPoint pivot{0, h};  // the bottom-left corner, where the object is anchored
    const bool turned = t.rotation != 0;
    ctx.renderer.drawTexture(src.texture, src.rect, dst, color_, o.angle + t.rotation,
                             turned ? &pivot : nullptr, o.flip);
    ++lastDrawn_;
  }
}

}  // namespace eng
