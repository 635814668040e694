#pragma once
#include "engine/audio/MusicSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// Plays the click of interface buttons.
class SoundsManager : public eng::Behaviour {
 public:
  eng::Ref<eng::MusicSource> ButtonClick;

  void PlayButtonClick();
};

}  // namespace game
