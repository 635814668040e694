#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/View.h"

namespace eng {

class Entity;

// An orthographic camera looking along the world's z axis from its entity's position. The view is
// `aspect` times as wide as it is high, whatever the window's shape (the window letterboxes it).
class Camera2D : public Component {
 public:
  Camera2D();
  ~Camera2D() override;

  // The camera that draws the world: the active one tagged "MainCamera", else the first active one.
  static Camera2D* main();

  float orthographicSize = 7;  // vertical half extent, world units
  float aspect = 19.0f / 11.0f;
  Color backgroundColor{0, 0, 0, 1};
  // The entity this camera follows, if any. Along each axis on which the camera sits exactly on
  // it, the view is drawn with that entity's physics interpolation, so the two move as one.
  Ref<Entity> smoothFollow;

  float viewWidth() const { return 2 * aspect * orthographicSize; }
  float viewHeight() const { return 2 * orthographicSize; }
  // The world rectangle shown and its mapping to canvas pixels.
  View view() const;
  // World <-> canvas pixels (774 x 448, y down).
  Vec2 worldToScreen(Vec3 world) const;
  Vec2 screenToWorld(Vec2 screen) const;

 private:
  static std::vector<Camera2D*>& all();
};

}  // namespace eng
