#include "engine/render/DrawContext.h"

#include "engine/render/RenderSystem.h"

namespace eng {

Affine2 DrawContext::transformOf(const Entity& e) const {
  Affine2 a = Affine2::of(e);
  if (system) a.origin = a.origin + system->drawOffset(e, alpha);
  return a;
}

}  // namespace eng
