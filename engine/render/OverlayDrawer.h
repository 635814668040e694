#pragma once

namespace eng {

class Renderer;

// Something drawn over the world in canvas pixels (the interface). Registered with the scene's
// RenderSystem, which calls it after the world pass, lowest order first.
class OverlayDrawer {
 public:
  virtual ~OverlayDrawer() = default;
  virtual void drawOverlay(Renderer& renderer) = 0;
};

}  // namespace eng
