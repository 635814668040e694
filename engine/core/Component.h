#pragma once
#include "engine/core/Object.h"

namespace eng {

class Entity;
class Scene;

// Anything attached to an entity: a sprite, a collider, a behaviour.
class Component : public Object {
 public:
  ~Component() override = default;

  Entity& entity() const { return *entity_; }
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and its entity active in the hierarchy: the state in which it takes part in the game.
  bool isActiveAndEnabled() const;

  // Called once, when the entity first becomes active after its fields were set.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Entity;
  friend class Scene;
  Entity* entity_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  // Whether OnEnable was the last of OnEnable/OnDisable to run, so that activity changes of the
  // entity and of the component itself never call either twice in a row.
  bool liveNotified_ = false;
  void syncLive();
};

}  // namespace eng
