#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Scene;

// A thing in a scene: name, tag, layer, active flag, a transform local to its parent, components.
// Rotation is in degrees: y is the facing (0 or 180 mirrors along x), z the spin.
class Entity : public Object {
 public:
  Entity(Scene& scene, std::string name, uint64_t id);
  ~Entity() override;

  std::string name;
  std::string tag;
  int layer = 0;

  uint64_t id() const { return id_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool on);
  // Destroy was requested; the entity lives until the end of the frame.
  bool destroyRequested() const { return destroyRequested_; }

  // Transform, local to the parent.
  Vec3 localPosition() const { return pos_; }
  void setLocalPosition(Vec3 p) { pos_ = p; }
  Vec3 localRotation() const { return rot_; }
  void setLocalRotation(Vec3 degrees) { rot_ = degrees; }
  Vec3 localScale() const { return scale_; }
  void setLocalScale(Vec3 s) { scale_ = s; }

  // World frame.
  Vec3 position() const;
  void setPosition(Vec3 world);
  // Rotation composed along the parents (sum of angles; good for facing flips and spins).
  Vec3 rotation() const;
  void setRotation(Vec3 worldDegrees);
  Vec3 lossyScale() const;
  // Maps a point from this entity's local frame to the world frame.
  Vec2 transformPoint(Vec2 local) const;

  Entity* parent() const { return parent_; }
  const std::vector<Entity*>& children() const { return children_; }
  // Re-parents; with keepWorld the world position stays where it was.
  void setParent(Entity* newParent, bool keepWorld = true);
  Entity* findChild(const std::string& childName) const;

  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Searches this entity, then its children depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Entity* e = this; e; e = e->parent_)
      if (auto* t = e->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  Scene* scene_;
  uint64_t id_;
  bool active_ = true;
  bool spawned_ = false;  // handed to the scene as live (instantiated or awakened)
  bool awake_ = false;
  bool destroyRequested_ = false;
  Vec3 pos_{}, rot_{}, scale_{1, 1, 1};
  Entity* parent_ = nullptr;
  std::vector<Entity*> children_;
  std::vector<std::unique_ptr<Component>> components_;

  void attach(std::unique_ptr<Component> c);
  // 2x2 linear part and translation of the local-to-world map.
  void worldMatrix(float m[4], Vec2& t) const;
  void propagateActivity();
};

}  // namespace eng
