#pragma once
#include "engine/render/Affine2.h"
#include "engine/render/View.h"

namespace eng {

class Entity;
class Renderer;
class RenderSystem;

// What a drawable needs to draw itself in the world pass.
struct DrawContext {
  Renderer& renderer;
  View view;
  double alpha = 1;  // how far the frame is between the last two fixed steps
  const RenderSystem* system = nullptr;

  // The entity's transform as drawn this frame (moving bodies interpolated).
  Affine2 transformOf(const Entity& e) const;
};

}  // namespace eng
