#include "game/entities/Stand_Destroy_Block.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/LevelLinks.h"

namespace game {

void Stand_Destroy_Block::Awake() {
  render = spriteObject ? spriteObject->getComponent<eng::SpriteRenderer>() : nullptr;
  currentFrame = 1;
}

void Stand_Destroy_Block::TriggerEnter2D(eng::Collider& other) {
  if (other.entity().tag != "PlayerFeet") return;
  collidesWithPlayer = true;
  startRoutine(updateState());
}

void Stand_Destroy_Block::TriggerExit2D(eng::Collider& other) {
  if (other.entity().tag == "PlayerFeet") collidesWithPlayer = false;
}

// When the block goes, the player standing on it loses that ground: the physics world reports the
// feet leaving the block's solid box, so no extra call to the player is needed (it would take a
// second ground contact away).
eng::Routine Stand_Destroy_Block::updateState() {
  for (int i = currentFrame;; ++i) {
    co_await eng::wait(changeFrameDelay);
    if (i >= static_cast<int>(sprites.size())) {
      scene().destroy(&entity());
      co_return;
    }
    if (render) render->setSprite(sprites[i]);
    currentFrame = i + 1;
    if (GameMusicManager* m = LevelLinks::music()) m->PlayIceBlockSound();
    if (!collidesWithPlayer) co_return;
  }
}

}  // namespace game
