/*
 * Plays named clips by adding up time and handing the matching sprite to the entity's
 * SpriteRenderer. Update feeds advance, which turns the time into whole frame steps, and showFrame
 * is the one place that sets the sprite. States are evaluated when a parameter is set or a state
 * is added, not on each frame.
 */
#include "engine/render/SpriteAnimator.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

void SpriteAnimator::addClip(const std::string& name, std::vector<std::string> frames, float fps, bool loop) {
  Clip& c = clips_[name];
  c.names = std::move(frames);
  c.frames.clear();
  c.fps = fps;
  c.loop = loop;
  // A clip declared again under the same name must look up its new frame names.
  c.resolved = false;
}

void SpriteAnimator::addClipFromAtlas(const std::string& name, const std::string& sprite, float fps,
                                      bool loop) {
  std::vector<std::string> names;
  for (const Sprite* s : SpriteAtlas::instance().frames(sprite)) names.push_back(s->name);
  if (names.empty()) names.push_back(sprite);  // resolved (and reported) when played
  addClip(name, std::move(names), fps, loop);
}

SpriteAnimator::Clip* SpriteAnimator::currentClip() {
  auto it = clips_.find(current_);
  if (it == clips_.end()) return nullptr;
  Clip& c = it->second;
  if (!c.resolved) {
    // Sprites are looked up on first use, so clips can be declared before the atlas is loaded.
    for (const auto& n : c.names)
      if (const Sprite* s = SpriteAtlas::instance().find(n)) c.frames.push_back(s);
    // Set even if some sprites were missing: those stay out of the clip until addClip declares it
    // again.
    c.resolved = true;
  }
  return &c;
}

void SpriteAnimator::play(const std::string& name, bool restart) {
  // applyStates calls play on every setBool, and this return keeps the running clip from starting
  // over each time.
  if (name == current_ && !restart) return;
  if (!clips_.count(name)) {
    logLine("SpriteAnimator: no clip named " + name);
    return;
  }
  current_ = name;
  frame_ = 0;
  time_ = 0;
  finished_ = false;
  showFrame();
}

void SpriteAnimator::setBool(const std::string& param, bool value) {
  params_[param] = value;
  applyStates();
}

bool SpriteAnimator::getBool(const std::string& param) const {
  auto it = params_.find(param);
  return it != params_.end() && it->second;
}

void SpriteAnimator::addState(const std::string& clip, std::vector<Condition> when) {
  states_.push_back({clip, std::move(when)});
  applyStates();
}

void SpriteAnimator::applyStates() {
  for (const State& s : states_) {
    bool all = true;
    // A parameter never set counts as false, and a state without conditions always holds, so it
    // belongs last as the fallback. When no state holds, the current clip carries on.
    for (const Condition& c : s.when) all = all && getBool(c.param) == c.value;
    if (all) {
      play(s.clip);
      return;
    }
  }
}

void SpriteAnimator::Awake() {
  target_ = entity().getComponent<SpriteRenderer>();
  // A play() before Awake had no target to draw on; this shows its frame.
  showFrame();
}

void SpriteAnimator::Update() { advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void SpriteAnimator::advance(double seconds) {
  Clip* c = currentClip();
  if (!c || c->frames.empty() || c->fps <= 0 || finished_) return;
  time_ += seconds * speed;
  const double frameTime = 1.0 / c->fps;
  const int n = static_cast<int>(c->frames.size());
  // At 10 fps a time_ of 0.25 gives 2 steps, and the 0.05 left over counts towards the next frame.
  const long long steps = static_cast<long long>(
      std::floor(time_ / frameTime + 1e-9));  // sums of frame times land on whole frames
  if (steps <= 0) return;
  time_ -= static_cast<double>(steps) * frameTime;
  if (c->loop) {
    // With 4 frames, 2 steps from frame 3 lead to (3 + 2) % 4 = 1.
    frame_ = static_cast<int>((frame_ + steps) % n);
  } else if (frame_ + steps >= n) {
    // The last frame has been shown for its time: the clip is done and stays on it.
    frame_ = n - 1;
    finished_ = true;
    showFrame();
    // Comes last, after the state is settled, so a play() made inside the callback is not
    // overwritten here.
    if (onClipFinished) onClipFinished(current_);
    return;
  } else {
    frame_ += static_cast<int>(steps);
  }
  showFrame();
}

void SpriteAnimator::showFrame() {
  if (!target_) return;
  Clip* c = currentClip();
  if (!c || c->frames.empty()) return;
  // The modulo keeps the index in range if the playing clip was redeclared with fewer frames.
  target_->setSprite(c->frames[static_cast<size_t>(frame_) % c->frames.size()]);
}

}  // namespace eng
