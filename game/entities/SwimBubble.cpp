#include "game/entities/SwimBubble.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"

namespace game {

void SwimBubble::Awake() {
  const float y0 = entity().position().y;
  // A bubble made at the top already (or above it) has no way to go: it ends at the first frame.
  const double seconds = (kTopY - y0) * kSecondsPerUnit;
  tweens().moveY(&entity(), kTopY, seconds > 0 ? seconds : 0).onComplete([this] { Destroy(); });
}

void SwimBubble::Destroy() { scene().destroy(&entity()); }

}  // namespace game
