#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Drawable.h"
#include "engine/render/OverlayDrawer.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

struct Item {
  Drawable* drawable;
  int layer, order;
  float z;
  size_t seq;
};

bool before(const Item& a, const Item& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.z != b.z) return a.z > b.z;  // farther from the camera first
  return a.seq < b.seq;
}

}  // namespace

RenderSystem* RenderSystem::of(Scene& scene) { return scene.system<RenderSystem>(); }

const std::vector<RenderSystem::Found>& RenderSystem::drawables() const {
  if (foundVersion_ == scene_.structureVersion()) return found_;
  found_.clear();
  scene_.forEachEntity([&](Entity& e) {
    for (auto& c : e.components())
      if (auto* d = dynamic_cast<Drawable*>(c.get())) found_.push_back({&e, c.get(), d});
  });
  foundVersion_ = scene_.structureVersion();
  return found_;
}

std::vector<Drawable*> RenderSystem::drawOrder() const {
  std::vector<Item> items;
  const std::vector<Found>& all = drawables();
  items.reserve(all.size());
  const Entity* last = nullptr;
  bool shown = false, haveZ = false;
  float z = 0;
  for (const Found& f : all) {
    if (f.entity != last) {
      last = f.entity;
      shown = !f.entity->destroyRequested() && f.entity->activeInHierarchy();
      haveZ = false;
    }
    if (!shown || !f.drawable->visible || !f.component->enabled()) continue;
    if (!haveZ) {
      z = f.entity->position().z;
      haveZ = true;
    }
    items.push_back({f.drawable, f.drawable->sortingLayer, f.drawable->sortingOrder, z, items.size()});
  }
  std::sort(items.begin(), items.end(), before);
  std::vector<Drawable*> out;
  out.reserve(items.size());
  for (auto& it : items) out.push_back(it.drawable);
  return out;
}

Vec2 RenderSystem::drawOffset(const Entity& e, double alpha) const {
  if (!interpolate) return {0, 0};
  // What hangs under the camera (background layers) moves with the view.
  if (cameraEntity_ && (viewShift_.x != 0 || viewShift_.y != 0))
    for (const Entity* p = &e; p; p = p->parent())
      if (p == cameraEntity_) return viewShift_;
  return bodyOffset(e, alpha);
}

Vec2 RenderSystem::bodyOffset(const Entity& e, double alpha) const {
  if (motionOffset) return motionOffset(e, alpha);
  return physics_ ? PhysicsWorld::interpolationOffset(e, alpha) : Vec2{0, 0};
}

Vec2 RenderSystem::viewShift(const Camera2D& cam, double alpha) const {
  const Entity* target = cam.smoothFollow.get();
  if (!target || !interpolate) return {0, 0};
  // Along an axis on which the camera sits on its target, it is drawn where the target is drawn,
  // so that a followed body never shakes against the view.
  const Vec2 off = bodyOffset(*target, alpha);
  const Vec3 tp = target->position(), cp = cam.entity().position();
  return {std::fabs(tp.x - cp.x) < 1e-4f ? off.x : 0.0f, std::fabs(tp.y - cp.y) < 1e-4f ? off.y : 0.0f};
}

void RenderSystem::render(double alpha) {
  Renderer* r = Renderer::instance();
  if (!r || !r->drawingEnabled()) return;
  physics_ = scene_.system<PhysicsWorld>() != nullptr;
  Camera2D* cam = Camera2D::main();
  r->beginFrame(cam ? cam->backgroundColor : clearColor);
  lastDrawCount_ = 0;
  cameraEntity_ = cam ? &cam->entity() : nullptr;
  viewShift_ = cam ? viewShift(*cam, alpha) : Vec2{0, 0};
  if (cam) {
    View view = cam->view();
    view.center = view.center + viewShift_;
    DrawContext ctx{*r, view, alpha, this};
    for (Drawable* d : drawOrder()) {
      d->draw(ctx);
      ++lastDrawCount_;
    }
  }
  for (auto& o : overlays_) o.drawer->drawOverlay(*r);
  r->targetCanvas();
}

void RenderSystem::addOverlay(OverlayDrawer* overlay, int order) {
  removeOverlay(overlay);
  auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                             [](int o, const Overlay& x) { return o < x.order; });
  overlays_.insert(at, {overlay, order});
}

void RenderSystem::removeOverlay(OverlayDrawer* overlay) {
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(),
                                 [&](const Overlay& o) { return o.drawer == overlay; }),
                  overlays_.end());
}

}  // namespace eng
