/*
 * Saves the chosen skin's id; Unlock sets its flag first because Use does nothing on a locked
 * skin.
 */
#include "game/store/SkinObject.h"

#include "engine/storage/SettingsStore.h"

namespace game {

void SkinObject::Use() {
  if (!unlock) return;
  isuse = true;
  eng::SettingsStore::instance().setString(TARVO_USED, id);
}

void SkinObject::Unlock() {
  unlock = true;
  Use();
}

}  // namespace game
