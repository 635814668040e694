#pragma once
#include <cstring>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {

class Collider;
class Scheduler;
class TweenManager;

// Game logic attached to an entity. The engine calls the virtual steps; timed calls and routines
// started here belong to this behaviour and end with it.
class Behaviour : public Component {
 public:
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}

  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collider& /*other*/) {}

  // Timed calls: run `method` of this behaviour after `delay` seconds of scaled time.
  template <class T>
  void invoke(void (T::*method)(), double delay) {
    scheduleCall(methodKey(method), delay, -1, boundCall(method));
  }
  // First call after `first` seconds, then every `every` seconds.
  template <class T>
  void invokeRepeating(void (T::*method)(), double first, double every) {
    scheduleCall(methodKey(method), first, every, boundCall(method));
  }
  // Cancels every pending timed call of this behaviour (and of no other).
  void cancelInvoke();
  template <class T>
  void cancelInvoke(void (T::*method)()) {
    cancelCall(methodKey(method));
  }
  bool isInvoking() const;
  template <class T>
  bool isInvoking(void (T::*method)()) const {
    return hasCall(methodKey(method));
  }

  // Waiting routines: the routine runs at once up to its first wait.
  int startRoutine(Routine routine);
  void stopRoutine(int id);
  void stopAllRoutines();

  TweenManager& tweens() const;

 private:
  friend class Scene;
  bool started_ = false;
  size_t slot_ = 0;  // index in the scene's behaviour list

  template <class M>
  static std::string methodKey(M method) {
    std::string key(sizeof(method), '\0');
    std::memcpy(key.data(), &method, sizeof(method));
    return key;
  }
  template <class T>
  std::function<void()> boundCall(void (T::*method)()) {
    T* self = static_cast<T*>(this);
    return [self, method] { (self->*method)(); };
  }
  void scheduleCall(std::string key, double delay, double every, std::function<void()> fn);
  void cancelCall(const std::string& key);
  bool hasCall(const std::string& key) const;
};

}  // namespace eng
