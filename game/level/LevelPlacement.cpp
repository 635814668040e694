#include "game/level/LevelPlacement.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TileLayerRenderer.h"
#include "engine/tiled/TmxMap.h"

namespace game::LevelPlacement {

void setBox(eng::Entity& e, eng::Vec2 size, eng::Vec2 offset) {
  auto* box = e.getComponent<eng::BoxCollider>();
  if (!box) box = e.addComponent<eng::BoxCollider>();
  box->setSize(size);
  box->setOffset(offset);
}

void drawTileLayers(eng::Entity& parent, const eng::TmxMap& map, float halfExtent, int sortingOrder) {
  int order = sortingOrder;
  for (const eng::TmxLayerRef& ref : map.layerOrder) {
    if (ref.kind != eng::TmxLayerKind::Tile) continue;
    const eng::TmxLayer& layer = map.tileLayers[ref.index];
    if (!layer.visible) continue;
    eng::Entity* child = parent.scene().createEntity(layer.name);
    child->setParent(&parent, false);
    // The grid's top-left corner lies on the map's top edge, world y = S.
    child->setLocalPosition({0, halfExtent, 0});
    auto* tiles = child->addComponent<eng::TileLayerRenderer>();
    tiles->setFromTmx(map, layer);
    tiles->sortingOrder = order++;
  }
}

}  // namespace game::LevelPlacement
