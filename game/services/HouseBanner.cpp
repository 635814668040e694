/*
 * Builds the banner as a sprite strip with a line of text on it, adding a UI system if the scene
 * has none. The entity is awakened last, once its parts and its child are set up, and the caller
 * keeps the pointer to hand back to Close.
 */
#include "game/services/HouseBanner.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace game {

namespace {
// Over the panels, under a full-screen advert.
constexpr int kBannerOrder = 900;
}  // namespace

eng::Entity* HouseBanner::Open(eng::Scene& scene) {
  if (!eng::UiSystem::of(scene)) scene.addSystem<eng::UiSystem>(scene);
  eng::Entity* banner = scene.createEntity("HouseBanner");
  auto* rect = banner->addComponent<eng::UiRect>();
  // The standard banner's shape (320 x 50) at the bottom of the screen.
  rect->place({0.5f, 0}, {0.5f, 0}, {0, 0}, {640, 100});
  rect->sortingOrder = kBannerOrder;
  auto* img = banner->addComponent<eng::UiImage>();
  img->setSprite(eng::SpriteAtlas::instance().has("ui_banner") ? "ui_banner" : "");
  // Without the atlas picture the sprite name is empty, and a plain blue fill stands in.
  if (img->sprite().empty()) img->setColor({0.18f, 0.22f, 0.45f, 1});
  eng::Entity* line = scene.createEntity("HouseBannerText", banner);
  auto* lineRect = line->addComponent<eng::UiRect>();
  // Anchors at opposite corners with a size of zero stretch the text over the whole strip.
  lineRect->setAnchors({0, 0}, {1, 1});
  lineRect->size = {0, 0};
  auto* t = line->addComponent<eng::UiText>();
  t->fontSize = 28;
  t->setColor({1, 1, 1, 1});
  t->text = "HOPLANDS - four worlds to hop through!";
  scene.awaken(banner);
  return banner;
}

void HouseBanner::Close(eng::Entity& banner) { banner.scene().destroy(&banner); }

}  // namespace game
