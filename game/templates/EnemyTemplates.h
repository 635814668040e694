#pragma once
#include <string>

namespace eng {
class Entity;
class Scene;
class TemplateRegistry;
}  // namespace eng

namespace game {

struct EnemyTemplateData;

// Every enemy slot of the files in enemies/: a body on the enemy layer with a frictionless box, its sprite,
// EnemyControllerBase with the slot's fields, its kind behaviours (a stand-in has none and stands still), and
// a sensor child (EnemyTriggerController).
void registerEnemyTemplates(eng::TemplateRegistry& registry, const EnemyTemplateData& data);

}  // namespace game
