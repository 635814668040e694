#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/render/DrawContext.h"

namespace eng {

class Camera2D;
class Component;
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
  // their last two physics states. Unset, the scene's PhysicsWorld answers it (if there is one).
  std::function<Vec2(const Entity&, double alpha)> motionOffset;
  // Off: everything is drawn where it is, moving bodies step with the physics.
  bool interpolate = true;
  // The offset used for an entity in the frame being drawn.
  Vec2 drawOffset(const Entity& e, double alpha) const;

  // Clear colour when the scene has no camera.
  Color clearColor{0, 0, 0, 1};

  // The drawables of the scene in drawing order (what the next world pass would draw).
  std::vector<Drawable*> drawOrder() const;
  size_t lastDrawCount() const { return lastDrawCount_; }

 private:
  Vec2 viewShift(const Camera2D& cam, double alpha) const;
  Vec2 bodyOffset(const Entity& e, double alpha) const;
  struct Overlay {
    OverlayDrawer* drawer;
    int order;
  };
  Scene& scene_;
  std::vector<Overlay> overlays_;
  // The scene's drawables in scene order, found once per change of the scene's structure instead
  // of looking through every component of every entity each frame.
  struct Found {
    Entity* entity;
    Component* component;
    Drawable* drawable;
  };
  mutable std::vector<Found> found_;
  mutable uint64_t foundVersion_ = ~uint64_t{0};
  const std::vector<Found>& drawables() const;
  bool physics_ = false;  // the scene has a PhysicsWorld this frame
  const Entity* cameraEntity_ = nullptr;
  Vec2 viewShift_{0, 0};  // the view's own interpolation this frame
  size_t lastDrawCount_ = 0;
};

}  // namespace eng
