/*
 * Keeps a static list of live cameras in construction order, from which main() picks, and converts
 * points through a View built afresh on each call.
 */
#include "engine/render/Camera2D.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/render/Renderer.h"

namespace eng {

std::vector<Camera2D*>& Camera2D::all() {
  static std::vector<Camera2D*> cameras;
  return cameras;
}

Camera2D::Camera2D() { all().push_back(this); }

Camera2D::~Camera2D() {
  auto& v = all();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Camera2D* Camera2D::main() {
  Camera2D* first = nullptr;
  for (Camera2D* c : all()) {
    if (!c->isActiveAndEnabled() || c->entity().destroyRequested()) continue;
    // A tagged camera wins wherever it stands in the list, so the loop cannot stop at the first
    // usable one.
    if (c->entity().tag == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

View Camera2D::view() const {
  View v;
  v.center = entity().position().xy();
  v.halfHeight = orthographicSize;
  // With the defaults, 7 * 19 / 11 gives a half width of about 12.09.
  v.halfWidth = aspect * orthographicSize;
  v.pixelWidth = Renderer::kLogicalWidth;
  v.pixelHeight = Renderer::kLogicalHeight;
  return v;
}

Vec2 Camera2D::worldToScreen(Vec3 world) const { return view().toScreen(world.xy()); }

Vec2 Camera2D::screenToWorld(Vec2 screen) const { return view().toWorld(screen); }

}  // namespace eng
