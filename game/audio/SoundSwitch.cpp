/*
 * Turns all sound on or off through the listener volume and keeps the choice in the settings
 * store, so ApplySaved can restore it at the next start.
 */
#include "game/audio/SoundSwitch.h"

#include "engine/audio/AudioListener.h"
#include "engine/storage/SettingsStore.h"
#include "game/menu/StaticStrings.h"

namespace game {

bool SoundSwitch::IsMuted() {
  return eng::SettingsStore::instance().getInt(StaticStrings::PrefsPlayerSoundEnabled) > 0;
}

bool SoundSwitch::ApplySaved() {
  // When sound is on, the listener volume is left as it is rather than set to 1.
  if (!IsMuted()) return false;
  eng::AudioListener::setVolume(0);
  return true;
}

bool SoundSwitch::Toggle() {
  auto& store = eng::SettingsStore::instance();
  if (store.getInt(StaticStrings::PrefsPlayerSoundEnabled) != 0) {
    eng::AudioListener::setVolume(1);
    store.setInt(StaticStrings::PrefsPlayerSoundEnabled, 0);
    return false;
  }
  eng::AudioListener::setVolume(0);
  store.setInt(StaticStrings::PrefsPlayerSoundEnabled, 1);
  return true;
}

}  // namespace game
