#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Easing.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Entity;

// One running tween. Set it up with the chainable setters right after creating it.
class Tween {
 public:
  enum class Kind { Move, MoveLocal, MoveX, MoveY, Path, Scale, RotateZ, Fade, Tint, Value };

  Tween& ease(Ease e) {
    ease_ = e;
    return *this;
  }
  Tween& delay(double seconds) {
    delay_ = seconds;
    return *this;
  }
  // Number of extra runs after the first; -1 loops forever.
  Tween& loop(int count = -1) {
    loops_ = count;
    return *this;
  }
  Tween& pingPong(bool on = true) {
    pingPong_ = on;
    return *this;
  }
  Tween& channel(std::string name) {
    channel_ = std::move(name);
    return *this;
  }
  Tween& unscaled(bool on = true) {
    unscaled_ = on;
    return *this;
  }
  Tween& onComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
  }
  // Called once, when the tween begins moving (after its delay).
  Tween& onStart(std::function<void()> fn) {
    onStart_ = std::move(fn);
    return *this;
  }
  Tween& onUpdate(std::function<void(float)> fn) {
    onUpdate_ = std::move(fn);
    return *this;
  }
  // Start value for Value tweens (and an explicit start for the others' first component).
  Tween& from(float v) {
    fromValue_ = v;
    hasFrom_ = true;
    return *this;
  }

  int id() const { return id_; }
  const std::string& channelName() const { return channel_; }
  Kind kind() const { return kind_; }
  bool finished() const { return dead_; }

 private:
  friend class TweenManager;
  int id_ = 0;
  Kind kind_ = Kind::Move;
  Ref<Entity> target_;
  std::string channel_;
  double duration_ = 0, delay_ = 0, elapsed_ = 0;
  Ease ease_ = Ease::Linear;
  int loops_ = 0;
  bool pingPong_ = false, forward_ = true;
  bool unscaled_ = false;
  bool begun_ = false, dead_ = false, targetless_ = false;
  Vec3 fromVec_, toVec_;
  Color fromColor_, toColor_;
  float fromValue_ = 0, toValue_ = 0;
  bool hasFrom_ = false;
  std::vector<Vec3> path_;
  std::function<void()> onStart_;
  std::function<void()> onComplete_;
  std::function<void(float)> onUpdate_;
};

// The tweens of one scene. Every tween has a channel ("move", "scale", "rotate", "color", "value"
// unless set), so stopping one channel of an entity leaves its other tweens running.
class TweenManager {
 public:
  Tween& move(Entity* e, Vec3 to, double seconds);
  Tween& moveLocal(Entity* e, Vec3 to, double seconds);
  Tween& moveX(Entity* e, float to, double seconds);
  Tween& moveY(Entity* e, float to, double seconds);
  // A smooth curve (Catmull-Rom) that passes through every point, from the first to the last.
  Tween& movePath(Entity* e, std::vector<Vec3> points, double seconds);
  Tween& scale(Entity* e, Vec3 to, double seconds);
  Tween& rotateZ(Entity* e, float toDegrees, double seconds);
  // Alpha and colour of every Colorable component of the entity and its children.
  Tween& fade(Entity* e, float toAlpha, double seconds);
  Tween& tint(Entity* e, Color to, double seconds);
  // A plain value from `from` to `to`, handed to onUpdate. The entity (may be null) only scopes it.
  Tween& value(Entity* e, float from, float to, double seconds);

  void stop(Entity* e, const std::string& channel);
  void stopAll(Entity* e);
  void stop(int id);
  bool isTweening(Entity* e, const std::string& channel = "") const;
  void tick(double scaledDt, double unscaledDt);
  size_t size() const { return tweens_.size(); }

  static Vec3 pathPoint(const std::vector<Vec3>& points, float t);

 private:
  std::deque<std::unique_ptr<Tween>> tweens_;
  int nextId_ = 1;
  int ticking_ = 0;
  Tween& add(Tween::Kind kind, Entity* e, double seconds, const char* channel);
  void begin(Tween& t);
  void apply(Tween& t, float eased);
  void compact();
};

}  // namespace eng
