/*
 * Passes the player's camera requests on to components of a camera entity, keeping no state of its
 * own. The follow call looks up the main camera itself, while the background calls work on the
 * entity they are given. Without a camera or component a request does nothing, and the query
 * returns an empty list.
 */
#include "game/player/PlayerCameraLink.h"

#include "engine/core/Entity.h"
#include "engine/render/Camera2D.h"
#include "game/level/CameraFollowPlayer.h"
#include "game/level/GameBackground.h"

namespace game {

void PlayerCameraLink::follow(eng::Entity* target) {
  eng::Camera2D* cam = eng::Camera2D::main();
  if (auto* f = cam ? cam->entity().getComponent<CameraFollowPlayer>() : nullptr) f->followedObject = target;
}

std::vector<std::string> PlayerCameraLink::backgroundSprites(const eng::Entity* cameraEntity) {
  if (auto* b = cameraEntity ? cameraEntity->getComponent<GameBackground>() : nullptr) return b->GetSprites();
  return {};
}

void PlayerCameraLink::setBackgroundSprites(eng::Entity* cameraEntity,
                                            const std::vector<std::string>& sprites) {
  // A shorter list leaves the present pair up, as when a checkpoint stored the empty list.
  if (sprites.size() < 2) return;
  if (auto* b = cameraEntity ? cameraEntity->getComponent<GameBackground>() : nullptr) b->SetSprites(sprites);
}

void PlayerCameraLink::setBonusBackground(eng::Entity* cameraEntity, BonusLevelType kind) {
  if (auto* b = cameraEntity ? cameraEntity->getComponent<GameBackground>() : nullptr)
    b->setBonusBackground(kind);
}

void PlayerCameraLink::resetBackground(eng::Entity* cameraEntity) {
  if (auto* b = cameraEntity ? cameraEntity->getComponent<GameBackground>() : nullptr) b->resetBackground();
}

}  // namespace game
