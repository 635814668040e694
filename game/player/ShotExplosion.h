#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

// A short explosion shown by stepping through the frames of one sprite strip once.
class ShotExplosion : public eng::Behaviour {
 public:
  std::vector<std::string> frames;
  float frameTime = 0.06f;

  void Awake() override;
  void Play();
  bool isPlaying() const { return playing_; }
  bool hasPlayed() const { return played_; }

 private:
  eng::SpriteRenderer* render_ = nullptr;
  size_t next_ = 0;
  bool playing_ = false;
  bool played_ = false;
  void Step();
};

}  // namespace game
