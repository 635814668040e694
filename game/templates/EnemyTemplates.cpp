#include "game/templates/EnemyTemplates.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/entities/EnemyCannonBall.h"
#include "game/entities/EnemyControllerBase.h"
#include "game/entities/EnemyTriggerController.h"
#include "game/entities/EntityLayers.h"
#include "game/level/SortingOrders.h"
#include "game/templates/EnemyTemplateData.h"

namespace game {

namespace {

eng::Entity* makeEnemy(eng::Scene& s, const std::string& slot, const EnemyTemplateData::Enemy& d) {
  eng::Entity* root = s.createEntity(slot);
  root->tag = "Enemy";
  root->layer = EntityLayers::Enemy;
  auto* rb = root->addComponent<eng::Rigidbody>();
  rb->setMass(d.body.mass);
  rb->setFixedRotation(true);
  auto* box = root->addComponent<eng::BoxCollider>();
  box->setSize(d.body.size);
  box->setOffset(d.body.offset);
  // Walkers keep the speed they are given: nothing may rub it off.
  box->setFriction(0);
  auto* sr = root->addComponent<eng::SpriteRenderer>();
  sr->sortingOrder = SortingOrders::Enemies;
  const std::string& look = !d.body.sprite.empty()          ? d.body.sprite
                            : !d.fields.walkSprites.empty() ? d.fields.walkSprites[0]
                                                            : std::string();
  if (!look.empty()) sr->setSprite(look);
  auto* base = root->addComponent<EnemyControllerBase>();
  static_cast<EnemyControllerFields&>(*base) = d.fields;
  if (d.cannonBall) root->addComponent<EnemyCannonBall>();

  eng::Entity* sensor = s.createEntity("EnemySensor", root);
  sensor->tag = "Enemy";
  sensor->layer = EntityLayers::EnemySensor;
  sensor->addComponent<eng::BoxCollider>()->setTrigger(true);
  sensor->addComponent<EnemyTriggerController>()->enemy = root;
  return root;
}

}  // namespace

void registerEnemyTemplates(eng::TemplateRegistry& registry, const EnemyTemplateData& data) {
  for (const auto& [slot, enemy] : data.slots) {
    const std::string name = slot;
    const EnemyTemplateData::Enemy spec = enemy;
    registry.add(name, [name, spec](eng::Scene& s) { return makeEnemy(s, name, spec); });
  }
}

}  // namespace game
