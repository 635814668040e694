#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/render/DrawContext.h"

namespace eng {

class Drawable;
class Entity;
class OverlayDrawer;
class Scene;

// Draws a scene once per displayed frame: the world through the main camera, back to front by
// sorting layer and order, then the overlays (interface) in canvas pixels.
class RenderSystem : public SceneSystem {
 public:
  explicit RenderSystem(Scene& scene) : scene_(scene) {}
  static RenderSystem* of(Scene& scene);

  void render(double alpha) override;

  // Overlays are not owned; remove one before it dies.
  void addOverlay(OverlayDrawer* overlay, int order = 0);
  void removeOverlay(OverlayDrawer* overlay);

  // World offset at which an entity is drawn this frame, so that moving bodies are shown between
  // their last two physics states; the physics module installs it.
  std::function<Vec2(const Entity&, double alpha)> motionOffset;

  // Clear colour when the scene has no camera.
  Color clearColor{0, 0, 0, 1};

  // The drawables of the scene in drawing order (what the next world pass would draw).
  std::vector<Drawable*> drawOrder() const;
  size_t lastDrawCount() const { return lastDrawCount_; }

 private:
  struct Overlay {
    OverlayDrawer* drawer;
    int order;
  };
  Scene& scene_;
  std::vector<Overlay> overlays_;
  size_t lastDrawCount_ = 0;
};

}  // namespace eng
