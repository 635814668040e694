#include "game/templates/EnemyTemplates.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/entities/EntityLayers.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/entities/enemies/EnemyKinds.h"
#include "game/entities/enemies/EnemyTriggerController.h"
#include "game/level/SortingOrders.h"
#include "game/templates/EnemyTemplateData.h"

namespace game {

namespace {

// Said once per slot and run, however many of it a level holds.
void logStandIn(const std::string& slot, const EnemyTemplateData::Enemy& d) {
  static std::mutex lock;
  static std::set<std::string> said;
  std::lock_guard<std::mutex> hold(lock);
  if (said.insert(slot).second)
    eng::logLine("enemy slot " + slot + " (" + d.file + ") is a stand-in that never moves: " + d.standIn);
}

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
  if (!d.standIn.empty()) {
    // Stands where it is placed, hurts on touch and can be beaten, but does nothing of its own.
    logStandIn(slot, d);
    base->walkSprites.clear();
    base->isKinematic = true;
    base->canShot = false;
  }
  eng::Entity* sensor = s.createEntity("EnemySensor", root);
  sensor->tag = "Enemy";
  sensor->layer = EntityLayers::EnemySensor;
  sensor->addComponent<eng::BoxCollider>()->setTrigger(true);
  sensor->addComponent<EnemyTriggerController>()->enemy = root;

  // Last, so a kind's buildParts finds the sensor and the base.
  for (const EnemyTemplateData::Behaviour& b : d.behaviours) {
    EnemyKindFields fields(b.fields.get(), d.file + ": slot \"" + slot + "\"", "behaviours." + b.name + ".");
    findEnemyKind(b.name)->add(s, *root, fields);  // checked when the file was read
  }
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
