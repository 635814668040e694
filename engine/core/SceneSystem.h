#pragma once

namespace eng {

class Entity;

// A module that runs beside the behaviours of a scene (physics, rendering, audio...).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // After the behaviours' FixedUpdate, once per fixed step.
  virtual void fixedStep(double /*dt*/) {}
  // After every behaviour's Update and the timed calls, routines and tweens.
  virtual void update() {}
  // After LateUpdate.
  virtual void lateUpdate() {}
  // Just before an entity is deleted at the end of the frame.
  virtual void onEntityDestroyed(Entity& /*e*/) {}
  // Once per displayed frame; alpha is how far the frame is between the last two fixed steps.
  virtual void render(double /*alpha*/) {}
};

}  // namespace eng
