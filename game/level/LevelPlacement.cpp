#include "game/level/LevelPlacement.h"

#include <algorithm>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TileLayerRenderer.h"
#include "engine/render/TileObjectRenderer.h"
#include "engine/tiled/TmxMap.h"

namespace game::LevelPlacement {

void setBox(eng::Entity& e, eng::Vec2 size, eng::Vec2 offset) {
  auto* box = e.getComponent<eng::BoxCollider>();
  if (!box) box = e.addComponent<eng::BoxCollider>();
  box->setSize(size);
  box->setOffset(offset);
}

namespace {

bool hasVisibleTileObject(const eng::TmxObjectGroup& group) {
  return std::any_of(group.objects.begin(), group.objects.end(),
                     [](const eng::TmxObject& o) { return o.isTileObject() && o.visible; });
}

// A drawing child of the map: its top-left corner lies on the map's top edge, world y = S.
eng::Entity* mapChild(eng::Entity& parent, const std::string& name, float halfExtent) {
  eng::Entity* child = parent.scene().createEntity(name);
  child->setParent(&parent, false);
  child->setLocalPosition({0, halfExtent, 0});
  return child;
}

}  // namespace

void drawTileLayers(eng::Entity& parent, const eng::TmxMap& map, float halfExtent, int sortingOrder) {
  int order = sortingOrder;
  const auto sheets = eng::TileLayerRenderer::sheetsOf(map);  // shared by every tile layer
  for (const eng::TmxLayerRef& ref : map.layerOrder) {
    if (ref.kind == eng::TmxLayerKind::Tile) {
      const eng::TmxLayer& layer = map.tileLayers[ref.index];
      if (!layer.visible) continue;
      auto* tiles = mapChild(parent, layer.name, halfExtent)->addComponent<eng::TileLayerRenderer>();
      tiles->setFromTmx(map, layer, sheets);
      tiles->sortingOrder = order++;
    } else if (ref.kind == eng::TmxLayerKind::Object) {
      // Objects that name a tile are drawn as that tile, between the tile layers around them.
      const eng::TmxObjectGroup& group = map.objectGroups[ref.index];
      if (!group.visible || !hasVisibleTileObject(group)) continue;
      auto* tiles = mapChild(parent, group.name, halfExtent)->addComponent<eng::TileObjectRenderer>();
      tiles->setFromTmx(map, group);
      tiles->sortingOrder = order++;
    }
  }
}

}  // namespace game::LevelPlacement
