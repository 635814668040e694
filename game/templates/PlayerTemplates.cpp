/*
 * Builds the player, its shot and the camera wall as entities from the shared template data, and
 * registers one builder per name. The builders hold a reference to that data, not a copy, which
 * works because it is a static that is never reloaded. In the player, the root carries the solid
 * box and the controller, while child entities carry the picture and the trigger sensors.
 */
#include "game/templates/PlayerTemplates.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/BulletController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFeetController.h"
#include "game/player/PlayerTriggerController.h"
#include "game/player/ShotExplosion.h"
#include "game/templates/PlayerTemplateData.h"

namespace game {

namespace {

// Skins are numbered from 1 to this value, inclusive. The plain "playerPrefab" uses the default
// skin, so it is built just like "playerPrefabbuy1".
constexpr int kSkins = 7;
constexpr int kDefaultSkin = 1;

eng::BoxCollider* addBox(eng::Entity& e, eng::Vec2 size, eng::Vec2 offset, bool trigger) {
  auto* box = e.addComponent<eng::BoxCollider>();
  box->setSize(size);
  box->setOffset(offset);
  box->setTrigger(trigger);
  return box;
}

// Parts share the root's layer and are told apart by tag; the picture has an empty one.
eng::Entity* child(eng::Scene& s, eng::Entity& root, const char* name, const char* tag) {
  eng::Entity* e = s.createEntity(name, &root);
  e->tag = tag;
  e->layer = PlayerController::kPlayerLayer;
  return e;
}

eng::Entity* makePlayer(eng::Scene& s, const PlayerTemplateData& data, int skin) {
  const auto& body = data.body;
  eng::Entity* root = s.createEntity("Player");
  root->tag = "Player";
  root->layer = PlayerController::kPlayerLayer;
  auto* rb = root->addComponent<eng::Rigidbody>();
  rb->setMass(body.mass);
  // Keeps the body upright, since contacts off its centre would otherwise turn it.
  rb->setFixedRotation(true);
  addBox(*root, body.size, body.offset, false)->setFriction(body.friction);
  auto* pc = root->addComponent<PlayerController>();
  // Assigns just the base part that holds the tuned fields, leaving the controller's other members
  // alone. It must come before the gravity line below, which reads landGravityScale from the
  // controller.
  static_cast<PlayerControllerFields&>(*pc) = data.controllerForSkin(skin);
  rb->setGravityScale(pc->landGravityScale);

  eng::Entity* look = child(s, *root, "spriteObject", "");
  auto* sr = look->addComponent<eng::SpriteRenderer>();
  sr->sortingLayer = eng::SortingLayers::Player;
  sr->sortingOrder = body.sortingOrder;
  pc->spriteObject = look;

  eng::Entity* feet = child(s, *root, "PlayerFeet", "PlayerFeet");
  // The sensors are triggers, so they report overlaps without pushing. With the built-in sizes the
  // solid box spans y 0 to 2; the feet sensor spans -0.15 to 0.15 and the head sensor 1.9 to 2.1,
  // each straddling one edge of it. The entity's origin is therefore at the soles.
  addBox(*feet, body.feetSize, body.feetOffset, true);
  feet->addComponent<PlayerFeetController>()->player = root;

  // The body sensor copies the solid box when it wakes.
  eng::Entity* sensor = child(s, *root, "PlayerBody", "Player");
  addBox(*sensor, body.size, body.offset, true);
  sensor->addComponent<PlayerTriggerController>()->player = root;

  eng::Entity* head = child(s, *root, "PlayerHead", "PlayerHead");
  addBox(*head, body.headSize, body.headOffset, true);
  return root;
}

eng::Entity* makeBullet(eng::Scene& s, const PlayerTemplateData::Bullet& b) {
  eng::Entity* e = s.createEntity("PlayerBullet");
  e->tag = "Bullet";
  e->layer = BulletController::kBulletLayer;
  auto* rb = e->addComponent<eng::Rigidbody>();
  rb->setGravityScale(b.gravityScale);
  rb->setMass(b.mass);
  rb->setBullet(true);
  // No friction: touching the ground must not slow the shot, or it would count as a hit.
  addBox(*e, b.size, {0, 0}, false)->setFriction(0);
  auto* sr = e->addComponent<eng::SpriteRenderer>();
  sr->setSprite(b.sprite);
  sr->sortingOrder = b.sortingOrder;
  eng::Entity* boom = s.createEntity("Explosion", e);
  auto* boomLook = boom->addComponent<eng::SpriteRenderer>();
  // One above the shot, so the explosion is drawn over it: 51 with the built-in 50.
  boomLook->sortingOrder = b.sortingOrder + 1;
  auto* fx = boom->addComponent<ShotExplosion>();
  for (const eng::Sprite* frame : eng::SpriteAtlas::instance().frames(b.explosion))
    fx->frames.push_back(frame->name);
  // When the atlas has no frames for this name, the name itself becomes the single frame, so the
  // list is never empty.
  if (fx->frames.empty()) fx->frames.push_back(b.explosion);
  fx->frameTime = b.explosionFrameTime;
  e->addComponent<BulletController>();
  return e;
}

eng::Entity* makeCameraCollider(eng::Scene& s, const PlayerTemplateData::Wall& w) {
  eng::Entity* e = s.createEntity("CameraCollider");
  e->layer = PlayerController::kCameraColliderLayer;
  // The data sets just the height; x starts at 0. With the built-in width of 1 and offset of -0.5,
  // the wall covers x from -1 to 0, so its right face lies on the entity's own x.
  e->setPosition({0, w.y, 0});
  addBox(*e, w.size, w.offset, false)->setFriction(0);
  return e;
}

}  // namespace

void registerPlayerTemplates(eng::TemplateRegistry& registry) {
  const PlayerTemplateData& data = PlayerTemplateData::shipped();
  registry.add("playerPrefab", [&data](eng::Scene& s) { return makePlayer(s, data, kDefaultSkin); });
  for (int skin = 1; skin <= kSkins; ++skin)
    registry.add("playerPrefabbuy" + std::to_string(skin),
                 [&data, skin](eng::Scene& s) { return makePlayer(s, data, skin); });
  // The shot and the wall are registered under the names stored in the controller's fields, the
  // same ones each player carries. Renaming one in the JSON therefore changes the registration and
  // the player's reference together.
  registry.add(data.controller.BulletPrefab, [&data](eng::Scene& s) { return makeBullet(s, data.bullet); });
  registry.add(data.controller.cameraColliderPrefab,
               [&data](eng::Scene& s) { return makeCameraCollider(s, data.cameraCollider); });
}

}  // namespace game
