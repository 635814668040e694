#pragma once
#include <string>

namespace eng {
class Entity;
class Scene;
class TemplateRegistry;
}  // namespace eng

namespace game {

struct EnemyTemplateData;

// Every enemy slot of enemies.json: a body on the enemy layer with a frictionless box, its sprite,
// EnemyControllerBase with the slot's fields, and a sensor child (EnemyTriggerController).
void registerEnemyTemplates(eng::TemplateRegistry& registry, const EnemyTemplateData& data);

}  // namespace game
