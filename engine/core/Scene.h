#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Tween.h"

namespace eng {

class Behaviour;
class Component;
class Engine;
class Entity;
class TemplateRegistry;

// The entities of one loaded scene with their timed calls, routines, tweens and systems.
class Scene {
 public:
  Scene(std::string name, Engine* engine, TemplateRegistry* templates);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine* engine() const { return engine_; }

  // A bare entity; it wakes when awaken() is called on it (or, by the latest, at the next frame).
  Entity* createEntity(const std::string& name, Entity* parent = nullptr);
  // Builds an entity from a named template, places it and wakes it. Null for an unknown name.
  Entity* instantiate(const std::string& templateName, Vec3 position, Entity* parent = nullptr);
  // Calls Awake (then OnEnable) on the components of an entity and its active children.
  void awaken(Entity* e);
  // Destroys the entity and its children at the end of the frame (or `delay` seconds later).
  void destroy(Entity* e, double delay = 0);

  Entity* find(const std::string& name) const;
  Entity* findWithTag(const std::string& tag) const;
  std::vector<Entity*> findAllWithTag(const std::string& tag) const;
  size_t entityCount() const { return entities_.size(); }
  template <class F>
  void forEachEntity(F&& f) const {
    for (auto& e : entities_) f(*e);
  }
  // Changes whenever an entity is created or removed, a component added or a parent changed, so
  // that systems can keep what they found among the components until it changes.
  uint64_t structureVersion() const { return structureVersion_; }

  Scheduler& scheduler() { return scheduler_; }
  RoutineRunner& routines() { return routines_; }
  TweenManager& tweens() { return tweens_; }

  template <class T, class... Args>
  T* addSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = s.get();
    systemIndex_[std::type_index(typeid(T))] = raw;
    systems_.push_back(std::move(s));
    return raw;
  }
  template <class T>
  T* system() const {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Steps of one frame, in the order the engine calls them.
  void startPending();
  void fixedUpdate(double dt);
  void update(double scaledDt, double unscaledDt);
  void lateUpdate();
  void endOfFrame();
  void render(double alpha);

 private:
  friend class Entity;
  std::string name_;
  Engine* engine_;
  TemplateRegistry* templates_;
  std::vector<std::unique_ptr<Entity>> entities_;
  std::vector<Entity*> unspawned_;
  std::vector<Behaviour*> behaviours_;  // null slots are compacted at the end of the frame
  std::vector<std::pair<Entity*, double>> delayedDestroys_;
  std::vector<Entity*> destroyQueue_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::unordered_map<std::type_index, SceneSystem*> systemIndex_;
  Scheduler scheduler_;
  RoutineRunner routines_;
  TweenManager tweens_;
  uint64_t nextId_ = 1;
  uint64_t structureVersion_ = 0;
  bool tearingDown_ = false;

  void registerComponent(Component* c);
  void destroyNow(Entity* e);
  void collectSubtree(Entity* e, std::vector<Entity*>& out);
};

}  // namespace eng
