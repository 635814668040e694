/*
 * Plays the click, or stays silent when no source is assigned.
 */
#include "game/audio/SoundsManager.h"

namespace game {

void SoundsManager::PlayButtonClick() {
  if (ButtonClick) ButtonClick->play();
}

}  // namespace game
