/*
 * Reads and writes the text of an entity, looking on the entity itself and then on its direct
 * children, no deeper; writing to a null or textless entity does nothing.
 */
#include "game/services/DialogText.h"

#include "engine/core/Entity.h"
#include "engine/ui/UiText.h"

namespace game {

namespace {

eng::UiText* textOn(eng::Entity* e) {
  if (!e) return nullptr;
  if (auto* t = e->getComponent<eng::UiText>()) return t;
  for (eng::Entity* child : e->children())
    if (auto* t = child->getComponent<eng::UiText>()) return t;
  return nullptr;
}

}  // namespace

void setDialogText(eng::Entity* e, const std::string& text) {
  if (auto* t = textOn(e)) t->text = text;
}

std::string dialogText(eng::Entity* e) {
  auto* t = textOn(e);
  return t ? t->text : "";
}

}  // namespace game
