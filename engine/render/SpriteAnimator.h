#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"

namespace eng {

class SpriteRenderer;

// Frame animation of the SpriteRenderer on the same entity: named clips of sprite frames played at
// a frame rate, once or looping. Named bool parameters can pick the clip: the first state whose
// conditions all hold is played. Disabling the animator stops it on its current frame.
class SpriteAnimator : public Behaviour {
 public:
  struct Condition {
    std::string param;
    bool value = true;
  };

  // Frames are atlas sprite names; a frame that is missing from the atlas is skipped (logged once).
  void addClip(const std::string& name, std::vector<std::string> frames, float fps, bool loop = true);
  // A clip of the atlas frames `sprite_0`, `sprite_1`, ... (or the single sprite of that name).
  void addClipFromAtlas(const std::string& name, const std::string& sprite, float fps, bool loop = true);
  bool hasClip(const std::string& name) const { return clips_.count(name) != 0; }

  // Switches to a clip from its first frame; playing the clip already playing does nothing
  // unless `restart`.
  void play(const std::string& name, bool restart = false);
  const std::string& current() const { return current_; }
  int frameIndex() const { return frame_; }
  // A clip that does not loop has shown its last frame for its full time.
  bool finished() const { return finished_; }

  void setBool(const std::string& param, bool value);
  bool getBool(const std::string& param) const;
  // Plays `clip` while every condition holds (states are tried in the order they were added).
  void addState(const std::string& clip, std::vector<Condition> when);

  float speed = 1;
  // Advance on the unscaled clock (animations that run while the game is paused).
  bool unscaledTime = false;
  // Called when a clip that does not loop reaches its end.
  std::function<void(const std::string& clip)> onClipFinished;

  void Awake() override;
  void Update() override;
  // Moves the animation on by `seconds` (Update does this with the frame time).
  void advance(double seconds);

 private:
  struct Clip {
    std::vector<std::string> names;
    std::vector<const Sprite*> frames;
    float fps = 10;
    bool loop = true;
    bool resolved = false;
  };
  struct State {
    std::string clip;
    std::vector<Condition> when;
  };
  std::unordered_map<std::string, Clip> clips_;
  std::unordered_map<std::string, bool> params_;
  std::vector<State> states_;
  std::string current_;
  int frame_ = 0;
  double time_ = 0;
  bool finished_ = false;
  SpriteRenderer* target_ = nullptr;

  void applyStates();
  void showFrame();
  Clip* currentClip();
};

}  // namespace eng
