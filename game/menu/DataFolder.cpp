/*
 * Looks up the per-user data folder through the settings store, under the game's own folder names.
 */
#include "game/menu/DataFolder.h"

#include "engine/storage/SettingsStore.h"

namespace game {

std::string defaultDataFolder() { return eng::SettingsStore::defaultDataDir("hoplands", "hoplands"); }

}  // namespace game
