#include "game/player/PlayerCameraLink.h"

#include "engine/core/Entity.h"
#include "engine/render/Camera2D.h"

#if __has_include("game/level/CameraFollowPlayer.h")
#include "game/level/CameraFollowPlayer.h"
#include "game/level/GameBackground.h"
#define HOPLANDS_HAS_LEVEL_CAMERA 1
#endif

namespace game {

void PlayerCameraLink::follow([[maybe_unused]] eng::Entity* target) {
#ifdef HOPLANDS_HAS_LEVEL_CAMERA
  eng::Camera2D* cam = eng::Camera2D::main();
  if (auto* f = cam ? cam->entity().getComponent<CameraFollowPlayer>() : nullptr) f->followedObject = target;
#endif
}

std::vector<std::string> PlayerCameraLink::backgroundSprites([[maybe_unused]] const eng::Entity* cameraEntity) {
#ifdef HOPLANDS_HAS_LEVEL_CAMERA
  if (auto* b = cameraEntity ? cameraEntity->getComponent<GameBackground>() : nullptr) return b->GetSprites();
#endif
  return {};
}

void PlayerCameraLink::setBackgroundSprites([[maybe_unused]] eng::Entity* cameraEntity,
                                            [[maybe_unused]] const std::vector<std::string>& sprites) {
#ifdef HOPLANDS_HAS_LEVEL_CAMERA
  if (sprites.size() < 2) return;
  if (auto* b = cameraEntity ? cameraEntity->getComponent<GameBackground>() : nullptr) b->SetSprites(sprites);
#endif
}

}  // namespace game
