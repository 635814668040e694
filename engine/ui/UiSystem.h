#pragma once
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/OverlayDrawer.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiTree.h"

namespace eng {

class Entity;
class Scene;
class UiPointerHandler;

// The interface of a scene: routes the frame's pointer events (mouse and every finger alike) to the
// elements' pointer handlers, and draws the canvas after the world (as an overlay of the scene's
// RenderSystem; without a renderer nothing is drawn). With a renderer the canvas covers its
// letterboxed view; pointer positions are window positions, as the input gives them. Runs every frame
// whatever the time scale, so menus work while the game is paused. See UiPointerHandler for the routing
// rules.
class UiSystem : public SceneSystem, public OverlayDrawer {
 public:
  explicit UiSystem(Scene& scene);
  static UiSystem* of(const Scene& scene);

  UiCanvas& canvas() { return canvas_; }
  const UiCanvas& canvas() const { return canvas_; }
  // Fixes the screen area of the canvas; until then it follows the renderer's view in the window
  // (or, without a renderer, the input's pointer space).
  void setViewport(float x, float y, float w, float h);
  // Renderer (logical) pixels per canvas unit: how big a sprite pixel is on the canvas.
  float pixelsPerCanvasUnit() const;
  // Canvas units a held pointer must travel before it drags.
  float dragThreshold = 8;

  // One pointer event, as update() does for each of the frame's input events.
  void handlePointer(PointerEvent e);
  // The topmost element that catches pointers at a screen position, or null.
  Entity* hitTest(Vec2 screen) const;
  std::vector<UiElement> elements() const;
  // Which element a held pointer went down on (null if none or lifted).
  Entity* pressedBy(int pointerId) const;

  // Overlay order among the render system's overlays; read when the interface joins the render
  // system (at construction, or at the first update when the render system comes later).
  int overlayOrder = 100;

  void update() override;
  void drawOverlay(Renderer& renderer) override;
  // The canvas as it is drawn: canvas units onto the renderer's logical pixels.
  UiCanvas drawnCanvas(const Renderer& renderer) const;

 private:
  mutable UiTree tree_;  // what the interface is made of, kept while the scene keeps its shape
  struct PointerState {
    Ref<Entity> press, drag, hover;
    Vec2 downCanvas;
    bool dragging = false;
    bool clickable = true;
  };
  Scene& scene_;
  UiCanvas canvas_;
  bool viewportFixed_ = false;
  bool overlayAdded_ = false;
  std::unordered_map<int, PointerState> pointers_;

  void followPointerSpace();
  void joinRenderSystem();
  void pointerDown(const PointerEvent& e);
  void pointerMove(const PointerEvent& e);
  void pointerUp(const PointerEvent& e);
  void updateHover(PointerState& st, Entity* over, const PointerEvent& e);
  void maybeStartDrag(PointerState& st, const PointerEvent& e);
};

}  // namespace eng
