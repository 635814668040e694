/*
 * Builds a text line under the interface root and keeps it equal to the settings store's current
 * save problem. The store is asked again on every update, so the line follows the problem without
 * being told of changes.
 */
#include "game/ui/SaveWarning.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace game {

eng::UiText* SaveWarning::label() { return entity().getComponent<eng::UiText>(); }

void SaveWarning::Update() {
  if (eng::UiText* text = label()) {
    const std::string problem = eng::SettingsStore::instance().saveProblem();
    // Written only on a difference, so an unchanged message is not assigned again.
    if (text->text != problem) text->text = problem;
  }
}

eng::Entity* buildSaveWarning(eng::Scene& scene, eng::Entity* gui) {
  eng::Entity* e = scene.createEntity("SaveWarning", gui);
  // Under the HUD row, clear of it and of the on-screen controls along the bottom.
  e->addComponent<eng::UiRect>()->place({0.5f, 1}, {0.5f, 1}, {0, -100}, {700, 40});
  auto* text = e->addComponent<eng::UiText>();
  text->fontSize = 24;
  text->shrinkToFit = true;
  text->setColor({1.0f, 0.85f, 0.3f, 1});
  e->addComponent<SaveWarning>();
  return e;
}

}  // namespace game
